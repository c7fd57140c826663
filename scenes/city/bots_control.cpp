// The eleven opposing kite flyers of a city scene, as far as their control goes: the flyers standing in
// the areas (their places in every area are in layout_bots.cpp; the duel opponent's body waits out of
// play), their rods on unrotated mounts that follow the flyers, the aim guides and the shared aim
// sectors, the kite bodies with their landed clones, and the markers on an overlay canvas. The bots'
// lines and tails are wired beside these by their own files later; the line base (`B01LineBase` ..)
// and the rod end are where they attach.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/BotEixo.h"
#include "game/bots/control/BotFlyer.h"
#include "game/bots/control/BotGuia.h"
#include "game/bots/control/BotPip.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/ProAi.h"
#include "game/shared/Names.h"
#include "scenes/city/City.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/FightLayout.h"
#include "scenes/city/Props.h"

using engine::Quaternion;

namespace scenes::city {

namespace {

// The places of the bot copies (see setBotCopies), from the north coast out over the sea. The copies
// of one bot stand in a row across the wind, 16 apart: lines of one bot never fight each other. The
// rows of two bots lie 160 apart across and 80 along the wind, further than a line reaches even
// when the wind turns 45 degrees, so lines of different bots never cross.
constexpr float kCopyX0 = 70, kCopyStep = 16, kCopyGroupX = 400, kCopyRowZ = 80;
constexpr float kCopyZMap1 = 915, kCopyZMap2 = 820;  // the first rows on the beach

Vector3 copySpot(int map, int k) {
    const int row = k % 10;  // the bot's row: k % 10 + 1 is its id
    const float x = kCopyX0 + kCopyGroupX * static_cast<float>(row / 5) + kCopyStep * static_cast<float>(k / 10);
    const float z = (map == 2 ? kCopyZMap2 : kCopyZMap1) + kCopyRowZ * static_cast<float>(row % 5);
    return {x, kGround, z};
}

constexpr float kHand = 1.4f;       // hand height of a flyer
constexpr float kAimRadius = 24;    // aim sectors around the player's kite
constexpr int kDesigns = 22;        // kite designs 0..21 (0 is never drawn)
constexpr float kBotKiteLook = 2.4f;  // kites draw this large, to read at the end of long lines

// Scene glue: the eight aim sectors ride on the player's kite, turned with the wind heading like every
// rod, so the sector a bot's kite is in tells the roll that points it at the player's kite.
class AimSectors : public engine::Behaviour {
public:
    std::string className() const override { return "AimSectors"; }
    engine::Transform* target = nullptr;
    void fixedUpdate() override {
        if (target) transform().setPositionAndRotation(target->position(), Quaternion::Euler(0, Menu::vento, 0));
    }
};

// Scene glue: the scene events that bring idle bots back. A stood-down bot 6, 8 or 10 is woken
// (InvStart, Retomada) when the player goes into kite mode; the duel opponent's kite is respawned when
// a duel starts, or its first kite of the run would stay hidden.
class BotWake : public engine::Behaviour {
public:
    std::string className() const override { return "BotWake"; }
    std::array<BotFlyer*, 3> gatedFlyer{};
    std::array<BotPip*, 3> gatedPip{};
    BotPip* proPip = nullptr;

    void fixedUpdate() override {
        const bool kiteMode = MovPlayer::movAct == 1;
        if (kiteMode && !wasKiteMode_) {
            for (std::size_t i = 0; i < gatedPip.size(); ++i) {
                if (!gatedPip[i]) continue;
                const BotBlackboard& b = bb(gatedPip[i]->botId());
                if (b.solo == 1 && b.ativo == 0 && b.aparo == 0 && b.deda == 1) {
                    if (gatedFlyer[i]) gatedFlyer[i]->InvStart();
                    gatedPip[i]->Retomada();
                }
            }
        }
        wasKiteMode_ = kiteMode;
        const bool duel = ProAi::x1 == 1;
        if (duel && !wasDuel_ && proPip) proPip->Retomada();
        wasDuel_ = duel;
    }

private:
    bool wasKiteMode_ = false;
    bool wasDuel_ = false;
};

// Scene glue: a city flyer's rod hangs at its hand on a mount that does not turn with the flyer (the
// control reads the pivot's local angles as world angles). The mount follows the flyer wherever it
// is put, as the area relocation does, so the kite on the rod, its line and its fall target go along.
class BotMounts : public engine::Behaviour {
public:
    std::string className() const override { return "BotMounts"; }
    struct Mount {
        engine::Transform* flyer = nullptr;
        engine::Transform* mount = nullptr;
        Vector3 feet{};
    };
    std::array<Mount, 10> rows{};

    void fixedUpdate() override {
        for (Mount& m : rows) {
            if (!m.flyer || !m.mount) continue;
            const Vector3 p = m.flyer->position();
            if (p == m.feet) continue;
            m.feet = p;
            m.mount->setPosition(p + Vector3{0, kHand, 0});
        }
    }
};

// A puff that rises and removes itself.
engine::Template effect(const std::string& name, const Color& colour) {
    return driftingPuff(name, engine::PrimitiveMesh::Sphere, Vector3{0.6f, 0.6f, 0.6f}, colour, 1.2f, Vector3{0, 0.8f, 0});
}

void flyerAnimator(engine::Animator& a) {
    using C = engine::AnimCondition;
    a.addParameter("PipAct", engine::AnimParamType::Int);
    a.addParameter("Act", engine::AnimParamType::Int);
    a.addState(0, "Stand");
    a.addState(0, "Down", {C::eq("Act", 1)});
    a.addState(0, "Reel", {C::ge("PipAct", 2), C::le("PipAct", 3)});
    a.addState(0, "Pull", {C::eq("PipAct", 4)});
    a.addState(0, "Spin", {C::eq("PipAct", 5)});
    a.addState(0, "Dive", {C::ge("PipAct", 6)});
    a.addState(0, "Fly", {C::eq("PipAct", 1)});
}

void kiteAnimator(engine::Animator& a) {
    using C = engine::AnimCondition;
    a.addParameter("Act", engine::AnimParamType::Int);
    a.addState(0, "Rest");
    a.addState(0, "Flex", {C::eq("Act", 2)});
    a.addState(0, "DiveA", {C::eq("Act", 3)});
    a.addState(0, "DiveB", {C::eq("Act", 4)});
    a.addState(0, "Fly", {C::eq("Act", 1)});
}

struct BotParts {
    BotEixo* eixo = nullptr;
    BotPip* pip = nullptr;
    BotFlyer* flyer = nullptr;
    engine::Transform* mount = nullptr;
};

BotParts buildBot(City& c, GameObject& bots, GameObject& markers, int id, const Vector3& feet) {
    engine::Scene& s = c.scene;
    const BotSettings& st = bots::settings(id);
    const bool duel = st.isDuel();
    const std::string n = st.tag;
    BotParts out;

    GameObject& root = s.create(n, &bots);

    // The flyer: body, head, hair and clothes on shared per-bot materials (the re-colour changes them).
    GameObject& flyer = s.create(n + "Bot", &root);
    flyer.transform().setPosition(feet);
    if (!duel) flyer.setTag(Tags::Bot);  // the vehicles' obstacle tag; the opponent's look is the duel's
    const Color skin{0.85f, 0.65f, 0.5f, 1}, hair{0.2f, 0.12f, 0.05f, 1};
    const Color shirt{0.15f + 0.07f * static_cast<float>(id % 10), 0.3f, 0.8f - 0.05f * static_cast<float>(id % 10), 1};
    const Figure fig = buildFigure(s, n, &flyer, 1.75f,
                                   {material(n + "Head", skin), material(n + "Hair", hair), material(n + "Body", shirt),
                                    material(n + "Legs", Color{0.2f, 0.2f, 0.3f, 1}), material(n + "Shoes", Color{0.15f, 0.12f, 0.1f, 1})});
    GameObject& legs = fig.legs->gameObject();
    GameObject& head = fig.headPart->gameObject();
    GameObject& hairGo = fig.hair->gameObject();
    GameObject& bag = box(s, n + "KiteBag", &fig.chest->gameObject(), {0, 0.28f, -0.15f}, {0.3f, 0.35f, 0.06f}, Color{0.9f, 0.9f, 0.2f, 1});
    auto* bodyR = fig.body;
    auto& flyerAnim = flyer.addComponent<engine::Animator>();
    flyerAnimator(flyerAnim);
    auto& pose = flyer.addComponent<FigurePose>();
    pose.figure = fig;
    pose.anim = &flyerAnim;

    // The hand: reel, its two hand places, the finger points and the line base.
    GameObject& reel = mesh(s, n + "Reel", &flyer, engine::PrimitiveMesh::Cylinder, {0.25f, kHand - 0.1f, 0.3f},
                            {0.12f, 0.05f, 0.12f}, Color{0.6f, 0.4f, 0.2f, 1});
    GameObject& reelSpin = point(s, n + "ReelSpin", &reel, Vector3{});
    GameObject& handOut = point(s, n + "ReelHandOut", &flyer, {0.3f, kHand - 0.2f, 0.35f});
    GameObject& handHold = point(s, n + "ReelHandHold", &flyer, {0.25f, kHand - 0.35f, 0.2f});
    std::array<engine::Transform*, 3> fingers{};
    for (int i = 0; i < 3; ++i)
        fingers[static_cast<std::size_t>(i)] =
            &point(s, n + "Finger" + std::to_string(i), &flyer, {-0.1f + 0.1f * static_cast<float>(i), kHand, 0.3f}).transform();
    GameObject& lineBase = point(s, n + "LineBase", &root, feet + Vector3{0, kHand, 0.3f});

    // The rod hangs on an unrotated mount at hand height: the control reads the pivot's local angles
    // as world angles.
    GameObject& mount = s.create(n + "RodMount", &root);
    mount.transform().setPosition(feet + Vector3{0, kHand, 0});
    GameObject& pivot = s.create(n + "eixoA", &mount);
    GameObject& end = point(s, n + "eixoZ", &pivot, Vector3{0, 0, duel ? 1.0f : 25.0f + 3.0f * static_cast<float>(id)});
    // The fall target of a loose kite: with the drift's 1 % of the remaining distance per second, a kite
    // cut loose sinks a few units a second (some 12 s from fighting height to the street) and drifts a
    // little downwind, long enough for a line to catch its tail on the way down.
    GameObject& cai = point(s, n + "Cai", &mount, Vector3{0, -300, 60});
    GameObject& arrow = box(s, n + "Seta", &mount, {0, 0.8f, 0}, {0.05f, 0.4f, 0.05f}, Color{1, 0.3f, 0.2f, 1});

    // The kite assembly on the rod end: it keeps the loose timers running while the kite is hidden, and
    // carries the kinematic body of the kite's trigger.
    GameObject& dock = s.create(n + "FullDock", &end);
    dock.addComponent<engine::Rigidbody>().setIsKinematic(true);
    auto kiteMat = material(n + "KiteMat", Color::white());
    GameObject& kite = s.create(n + "Pipa", &dock);
    kite.transform().setLocalPosition({0, 0.5f, 0});
    kite.transform().setLocalScale(Vector3{1, 1, 1} * kBotKiteLook);
    auto& kiteR = kite.addComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Kite);
    kiteR.setMaterial(kiteMat);
    auto& kiteBox = kite.addComponent<engine::BoxCollider>();
    kiteBox.setIsTrigger(true);
    kiteBox.setSize(Vector3{1.2f, 1.2f, 0.5f} / kBotKiteLook);  // the trigger keeps its size in the world
    auto& kiteAnim = kite.addComponent<engine::Animator>();
    kiteAnimator(kiteAnim);
    engine::TrailRenderer* trail = nullptr;
    if (duel) {
        trail = &kite.addComponent<engine::TrailRenderer>();
        trail->setTime(4);
        trail->setWidth(0.4f);
        trail->setEnabled(false);
    }

    // The landed clone: a scene object parked out of play until a landing puts it down.
    auto cloneMat = material(n + "CloneMat", Color::white());
    GameObject& clone = s.create(st.isDuel() ? n + "PipCloneX1" : std::string(st.landedClone), &root);
    clone.transform().setPosition(st.parkingSpot);
    clone.transform().setLocalScale(Vector3{1, 1, 1} * kBotKiteLook);
    clone.addComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Kite).setMaterial(cloneMat);
    auto& cloneBox = clone.addComponent<engine::BoxCollider>();
    cloneBox.setSize(Vector3{1.2f, 1.2f, 0.2f} / kBotKiteLook);
    cloneBox.setIsTrigger(true);
    auto& cloneBody = clone.addComponent<engine::Rigidbody>();
    cloneBody.setIsKinematic(true);
    cloneBody.setUseGravity(false);
    cloneBody.setConstraints(engine::RigidbodyConstraints::FreezeAll);

    // The aim guide, kept at the kite by the control.
    GameObject& guide = s.create(n + "Guia", &root);
    guide.addComponent<engine::SphereCollider>().setIsTrigger(true);
    guide.getComponent<engine::SphereCollider>()->setRadius(0.5f);
    guide.addComponent<engine::Rigidbody>().setIsKinematic(true);
    guide.addComponent<BotGuia>(id);

    // The control.
    auto& eixo = mount.addComponent<BotEixo>(id);
    eixo.eixoA = &pivot.transform();
    eixo.eixoZ = &end.transform();
    eixo.bot = &flyer.transform();
    eixo.guiaDir = &guide.transform();
    eixo.seta = &arrow.transform();
    eixo.euPip = c.kite;
    eixo.embP = c.kite;
    eixo.botRend = bodyR;
    eixo.botAnim = &flyerAnim;
    eixo.pipAnim = &kiteAnim;
    eixo.carrGo = &reel;
    eixo.carrT = &reel.transform();
    eixo.carrMao = {&handOut.transform(), &handHold.transform()};
    eixo.carrGir = &reelSpin.transform();
    eixo.baseLin = &lineBase.transform();
    eixo.dedo = fingers;
    // Short lines mostly let out, long ones mostly come back; both lists also fight.
    eixo.actVai = {4, 4, 0, 2, 1};
    eixo.actVem = {5, 5, 0, 2, 1};
    if (st.kiteModeGated()) eixo.pipOri = &kite;
    eixo.trilho = trail;
    if (!duel) {
        eixo.sombra = {bodyR, legs.getComponent<engine::Renderer>(), head.getComponent<engine::Renderer>(),
                       hairGo.getComponent<engine::Renderer>(), reel.getComponent<engine::Renderer>()};
        // The bot's place in each area (entry 0, never used by the relocation, is where it starts).
        const FightLayout& fight = fightLayout(c.layout.map);
        GameObject& places = s.create(n + "Places", &root);
        eixo.arenaTgt[0] = &point(s, n + "Place00", &places, feet).transform();
        for (std::size_t a = 1; a < eixo.arenaTgt.size() && a <= fight.places.size(); ++a) {
            const std::string name = n + (a < 10 ? "Place0" : "Place") + std::to_string(a);
            eixo.arenaTgt[a] = &point(s, name, &places, fight.places[a - 1][static_cast<std::size_t>(id - 1)]).transform();
        }
    }
    out.eixo = &eixo;
    out.mount = &mount.transform();

    // The kite body.
    auto& pip = dock.addComponent<BotPip>(id);
    pip.fullDock = &dock;
    pip.eixoDock = &end.transform();
    pip.pipVoad = &dock.transform();
    pip.cai = &cai.transform();
    pip.clone = &clone.transform();
    pip.orig = &kite.transform();
    pip.part = {&kite, &clone};
    pip.mat = {kiteMat, cloneMat};
    for (int k = 0; k < kDesigns; ++k) pip.tex.push_back("BotKite" + std::string(k < 10 ? "0" : "") + std::to_string(k));
    pip.bcol = &cloneBox;
    pip.rbody = &cloneBody;
    pip.boxEx = &bag;
    pip.kiteRend = &kiteR;
    pip.anim = &kiteAnim;
    auto& marker = image(s, n + "Marker", &markers, Vector2{0, 0}, Vector2{0, 0}, Vector2{26, 26}, Color::white(), "BotMarker");
    marker.setRaycastTarget(false);
    marker.setEnabled(false);
    pip.rectHud = &marker.rectTransform();
    pip.hudImg = &marker;
    pip.myCam = c.mainCamera;
    pip.alvo = &kite.transform();
    pip.myT = c.avatar ? &c.avatar->transform() : nullptr;
    pip.fix = true;
    pip.foraFoco = Vector3{0, 1.5f, 0};
    pip.bord = Vector2{36, 36};
    pip.cor = {Color{1, 1, 1, 0.85f}, Color{1, 0.8f, 0.15f, 1}, Color{1, 0.25f, 0.2f, 1}};
    out.pip = &pip;

    if (duel) return out;

    // The flyer's reactions (city bots).
    auto& col = flyer.addComponent<engine::BoxCollider>();
    col.setCenter({0, 0.9f, 0});
    col.setSize({0.8f, 1.8f, 0.8f});
    flyer.addComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& fl = flyer.addComponent<BotFlyer>(id);
    fl.anim = &flyerAnim;
    fl.botCol = &col;
    fl.pele = head.getComponent<engine::Renderer>()->material();
    fl.cabe = hairGo.getComponent<engine::Renderer>()->material();
    fl.roupa = {bodyR->material(), legs.getComponent<engine::Renderer>()->material()};
    fl.corPele = {skin, {0.98f, 0.82f, 0.7f, 1}, {0.87f, 0.68f, 0.52f, 1}, {0.72f, 0.52f, 0.38f, 1},
                  {0.55f, 0.38f, 0.26f, 1}, {0.42f, 0.28f, 0.18f, 1}, {0.3f, 0.2f, 0.13f, 1}};
    fl.corCabe = {hair, {0.05f, 0.05f, 0.05f, 1}, {0.35f, 0.2f, 0.1f, 1}, {0.8f, 0.65f, 0.3f, 1}, {0.6f, 0.25f, 0.1f, 1}};
    fl.corRoupa = {shirt};
    for (int k = 1; k <= 12; ++k) {
        const float t = static_cast<float>(k) / 12.0f;
        fl.corRoupa.push_back(Color{0.5f + 0.5f * t, 1 - t, 0.3f + 0.6f * (1 - t), 1});
    }
    if (st.carHitEffects) fl.fx = {effect(n + "HitDust", Color{0.7f, 0.6f, 0.5f, 0.8f}), effect(n + "HitStars", Color{1, 1, 0.3f, 1})};
    if (st.hasInvStart()) fl.botMono = {&eixo, &pip, nullptr, nullptr};  // 2, 3: the line and the tail
    out.flyer = &fl;
    return out;
}

}  // namespace

BotPip* botPipOf(const BotEixo& control) {
    return control.eixoZ ? control.eixoZ->gameObject().getComponentInChildren<BotPip>(true) : nullptr;
}

BotFlyer* botFlyerOf(const BotEixo& control) {
    return control.bot ? control.bot->gameObject().getComponent<BotFlyer>() : nullptr;
}

void buildBotsControl(City& c) {
    engine::Scene& s = c.scene;
    const FightLayout& fight = fightLayout(c.layout.map);
    // The bots start the scene at the places of the area holding the player's start.
    const int start = std::max(1, areaAt(c.layout, c.layout.playerStart));
    const auto& spots = fight.places[static_cast<std::size_t>(start - 1)];

    GameObject& bots = s.create("Bots");
    GameObject& markers = s.create("BotMarkers");
    markers.addComponent<engine::ui::Canvas>().setSortOrder(2);

    // The aim sectors: eight volumes around the player's kite, "0_G" below it (a bot kite there rolls
    // up toward it), then every 45 degrees of roll.
    GameObject& ring = s.create("AimSectors");
    ring.addComponent<AimSectors>().target = c.kite;
    for (int k = 0; k < 8; ++k) {
        const float roll = 45.0f * static_cast<float>(k);
        const float r = roll * engine::Mathf::Deg2Rad;
        GameObject& sector = point(s, std::to_string(static_cast<int>(roll)) + "_G", &ring,
                                   Vector3{kAimRadius * std::sin(r), -kAimRadius * std::cos(r), 0});
        auto& box = sector.addComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        box.setSize({22, 22, 160});
    }

    std::array<BotParts, 11> parts{};
    for (int i = 0; i < 10; ++i) parts[static_cast<std::size_t>(i)] = buildBot(c, bots, markers, i + 1, spots[static_cast<std::size_t>(i)]);
    parts[10] = buildBot(c, bots, markers, bots::kDuelId, fight.proSpot);

    auto& mounts = s.create("BotMounts").addComponent<BotMounts>();
    for (std::size_t i = 0; i < mounts.rows.size(); ++i)
        mounts.rows[i] = {parts[i].flyer ? &parts[i].flyer->transform() : nullptr, parts[i].mount, spots[i]};

    // The bot copies keep their own places in every area.
    for (int k = 0; k < botCopies(); ++k) {
        const int id = k % 10 + 1;
        const Vector3 feet = copySpot(c.layout.map, k);
        const BotParts copy = buildBot(c, bots, markers, id, feet);
        GameObject& place = point(s, std::string(bots::settings(id).tag) + "CopyPlace", &bots, feet);
        for (auto& a : copy.eixo->arenaTgt) a = &place.transform();
    }

    // Bot 1 wakes one component of each gated bot during an area change: their controls.
    parts[0].eixo->bot06 = parts[5].eixo;
    parts[0].eixo->bot08 = parts[7].eixo;
    parts[0].eixo->bot10 = parts[9].eixo;

    auto& wake = s.create("BotWake").addComponent<BotWake>();
    wake.gatedFlyer = {parts[5].flyer, parts[7].flyer, parts[9].flyer};
    wake.gatedPip = {parts[5].pip, parts[7].pip, parts[9].pip};
    wake.proPip = parts[10].pip;
}

}  // namespace scenes::city
