// The duel: the challenge on the duel opponent (its dialog, its waiting spots at the spawn zones, its
// own look and the city bots' looks it can wear), the opponent's spawn zones on the player's sensor,
// and the referee with the arena (centre, circle, start spots, one spot per area and per spawn zone),
// the duel HUD, the music and the jingle.
#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/session/Menu.h"
#include "game/session/ProAi.h"
#include "game/session/X1arena.h"
#include "game/world/ExCol.h"
#include "game/world/Piso.h"
#include "game/world/Vinheta.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/FightLayout.h"

using engine::Quaternion;

namespace scenes::city {

namespace {

constexpr int kDuelSortOrder = 5;
// The opponent's own body texture with its shirt and without.
const char* const kSkinBare = "ProSkinBare";
const char* const kSkinShirt = "ProSkinShirt";

engine::MaterialRef materialOf(engine::Scene& s, const std::string& name) {
    GameObject* g = s.findByName(name);
    auto* r = g ? g->getComponent<engine::Renderer>() : nullptr;
    return r ? r->material() : nullptr;
}

engine::Template jingle() {
    auto win = engine::AudioClip::make("X1Win", 3.0f, engine::SoundKind::Chirp, 500, 1200);
    auto lose = engine::AudioClip::make("X1Lose", 3.0f, engine::SoundKind::Chirp, 600, 200);
    return engine::Template("Vinheta", [win, lose](engine::Scene& s) -> GameObject& {
        GameObject& g = s.create("Vinheta");
        auto& v = g.addComponent<Vinheta>();
        v.aud = &g.addComponent<engine::AudioSource>();
        v.clip = {win, lose};
        return g;
    });
}

// A flat ring on the ground whose own z axis points up, so it turns about z.
GameObject& ring(engine::Scene& s, const std::string& name, GameObject* parent, float radius, float y, const Color& colour) {
    GameObject& g = mesh(s, name, parent, engine::PrimitiveMesh::Cylinder, Vector3{0, y, 0}, Vector3{2 * radius, 2 * radius, 0.02f}, colour);
    g.transform().setLocalEulerAngles(Vector3{-90, 0, 0});
    return g;
}

}  // namespace

void buildDuel(City& c) {
    engine::Scene& s = c.scene;
    GameObject* proRoot = s.findByName("Pro");
    GameObject* proBot = s.findByName("ProBot");
    // The player's zone sensor (areas.cpp) answers the spawn zones and the city bots' challenge.
    GameObject* sensor = s.findByName("AreaSensor");
    if (!c.avatar || !proRoot || !proBot || !sensor || !sensor->getComponent<ExCol>() || !sensor->getComponent<Piso>()) return;
    const Layout& L = c.layout;

    // The opponent's rig: the flyer, its rod mount and its line base under one object at its feet, so
    // a spawn zone or the arena moves all of it (the aim guide and the landed copy stay apart).
    GameObject& rig = point(s, "ProRig", proRoot, proBot->transform().position());
    for (const char* part : {"ProBot", "ProRodMount", "ProLineBase"})
        if (GameObject* g = s.findByName(part)) g->transform().setParent(&rig.transform(), true);

    // The challenge: a trigger around the opponent that the player's reach collider walks into, on a
    // body of its own; it stays live while the opponent is hidden, since its spawn zone around it
    // shows the opponent before the player can get that close.
    GameObject& talk = point(s, "ProTalk", &rig, Vector3{0, 1, 0});
    auto& talkVol = talk.addComponent<engine::SphereCollider>();
    talkVol.setRadius(2.5f);
    talkVol.setIsTrigger(true);
    talk.addComponent<engine::Rigidbody>().setIsKinematic(true);
    ProAi& pro = talk.addComponent<ProAi>();

    GameObject& canvas = s.create("DuelHud");
    canvas.addComponent<engine::ui::Canvas>().setSortOrder(kDuelSortOrder);
    engine::ui::Image& dialog = image(s, "X1Dialog", &canvas, kCentre, {0, 110}, {460, 260}, kPanel, "X1Frame");
    engine::ui::Image& ask = image(s, "X1DialogImage", &dialog.gameObject(), kCentre, {0, 45}, {180, 110}, Color::white(), "X1Ask0");
    ask.setRaycastTarget(false);
    engine::ui::Button& accept = button(s, "X1Accept", &dialog.gameObject(), kCentre, {-100, -75}, {180, 64}, kButton, nullptr, "YesIcon");
    UI_BIND(accept.onClick, &pro, ProAi, Gox1);
    engine::ui::Button& decline = button(s, "X1Decline", &dialog.gameObject(), kCentre, {100, -75}, {180, 64}, kButton, nullptr, "NoIcon");
    UI_BIND(decline.onClick, &pro, ProAi, Nox1);
    dialog.gameObject().setActive(false);
    pro.x1Diag = {&dialog.gameObject()};
    pro.img = {&ask};
    pro.spt = {engine::ui::Sprite("X1Ask0"), engine::ui::Sprite("X1Ask1")};
    pro.btn = {&dialog.rectTransform()};
    // The city bots' challenge opens the same dialog.
    sensor->getComponent<Piso>()->x1Diag = &dialog.gameObject();

    // Shown only in a duel: a ring under the opponent's feet.
    GameObject& duelMark = ring(s, "ProDuelMark", &rig, 1.2f, 0.05f, Color{1, 0.3f, 0.2f, 0.8f});
    duelMark.setActive(false);
    pro.proPack = {proBot, &duelMark};
    if (GameObject* body = s.findByName("ProBody")) pro.botRend = body->getComponent<engine::Renderer>();
    pro.anim = proBot->getComponent<engine::Animator>();

    // The waiting spots: one per spawn zone of the layout, on the ground under the zone.
    pro.proArea.assign(31, nullptr);
    pro.proArea[0] = &rig.transform();
    ExCol& excol = *sensor->getComponent<ExCol>();
    excol.proSpawn.assign(31, nullptr);
    std::vector<engine::Transform*> proLoc(31, nullptr);
    GameObject& spots = s.create("ProSpots");
    const FightLayout& fight = fightLayout(L.map);
    for (const ProZone& z : fight.proZones) {
        const int n = ExCol::proZone(engine::Tag(z.name));
        if (n == 0) continue;
        engine::Transform* spot = &point(s, std::string(z.name) + "Spot", &spots, z.spot).transform();
        pro.proArea[static_cast<std::size_t>(n)] = spot;
        excol.proSpawn[static_cast<std::size_t>(n)] = spot;
        // A duel accepted at a spawn zone is fought at its arena, a little away from the spot.
        proLoc[static_cast<std::size_t>(n)] = &point(s, std::string(z.name) + "Arena", &spots, z.arena).transform();
    }
    excol.proSpawn[0] = &rig.transform();
    excol.botGo = {proBot};

    // Looks: the opponent's materials in the order body, skin, hair, legs (the body carries the
    // texture), and each city bot's in the same order.
    pro.matSkin = {materialOf(s, "ProBody"), materialOf(s, "ProHead"), materialOf(s, "ProHair"), materialOf(s, "ProLegs")};
    for (int n = 1; n <= 10; ++n) {
        char tag[8];
        std::snprintf(tag, sizeof tag, "B%02d", n);
        const std::string b = tag;
        pro.bSkin[static_cast<std::size_t>(n)] = {materialOf(s, b + "Body"), materialOf(s, b + "Head"), materialOf(s, b + "Hair"),
                                                   materialOf(s, b + "Legs")};
    }
    pro.pele = {kSkinBare, kSkinShirt};
    if (pro.matSkin[0]) pro.matSkin[0]->setMainTexture(kSkinShirt);
    const Color shirt{0.9f, 0.9f, 0.95f, 1};
    pro.camisa = {&box(s, "ProCollar", proBot, Vector3{0, 1.42f, 0}, Vector3{0.36f, 0.06f, 0.26f}, shirt),
                  &box(s, "ProSleeveL", proBot, Vector3{-0.3f, 1.25f, 0}, Vector3{0.12f, 0.25f, 0.14f}, shirt),
                  &box(s, "ProSleeveR", proBot, Vector3{0.3f, 1.25f, 0}, Vector3{0.12f, 0.25f, 0.14f}, shirt)};
    excol.skin = {pro.matSkin[1], pro.matSkin[2], pro.matSkin[0], pro.matSkin[3]};
    excol.corPele = {Color::white(), {0.98f, 0.82f, 0.7f, 1}, {0.87f, 0.68f, 0.52f, 1}, {0.72f, 0.52f, 0.38f, 1},
                     {0.55f, 0.38f, 0.26f, 1}, {0.42f, 0.28f, 0.18f, 1}, {0.3f, 0.2f, 0.13f, 1}};
    excol.corCabe = {Color::white()};
    for (int k = 1; k <= 9; ++k) excol.corCabe.push_back(Color{0.05f + 0.09f * static_cast<float>(k), 0.04f + 0.06f * static_cast<float>(k), 0.03f, 1});
    excol.corRoupa = {Color::white()};
    for (int k = 1; k <= 12; ++k) {
        const float t = static_cast<float>(k) / 12.0f;
        excol.corRoupa.push_back(Color{1 - 0.6f * t, 0.2f + 0.6f * t, 0.5f, 1});
    }
    GameObject& trigMovel = point(s, "TrigMovel", nullptr, Vector3{128, 0, 0});
    auto& moving = trigMovel.addComponent<engine::BoxCollider>();
    moving.setIsTrigger(true);
    moving.setSize(Vector3{4, 4, 4});
    GameObject& trigMovelSpot = point(s, "TrigMovelSpot", &rig, Vector3{0, 1, -6});
    pro.trigMovel = {&trigMovel.transform(), &trigMovelSpot.transform()};
    // Before any spawn zone the opponent is not to be seen.
    proBot->setActive(false);

    // The referee and the arena.
    GameObject& refGo = s.create("X1arena");
    X1arena& ref = refGo.addComponent<X1arena>();
    GameObject& arena = s.create("ArenaRoot");
    arena.transform().setPosition(Vector3{240, 0, 10});
    GameObject& centre = point(s, "ArenaCentre", &arena, Vector3{});
    GameObject& circles = s.create("ArenaCircles", &arena);
    GameObject& c0 = ring(s, "ArenaCircle", &circles, X1arena::kRadius, 0.03f, Color{1, 1, 1, 0.5f});
    GameObject& c1 = ring(s, "ArenaCircleInner", &circles, X1arena::kRadius * 0.9f, 0.04f, Color{1, 0.85f, 0.2f, 0.5f});
    GameObject& c2 = ring(s, "ArenaCircleWarn", &circles, X1arena::kRadius * 1.1f, 0.02f, Color{1, 0.2f, 0.2f, 0.5f});
    circles.setActive(false);
    ref.centro = &centre.transform();
    ref.cir = {&c0.transform(), &c1.transform(), &c2.transform()};
    ref.hide.assign(2, nullptr);
    ref.hide[0] = &circles;
    ref.hide[1] = s.findByName("FastTravelButton");  // no fast travel out of a duel
    ref.local.assign(13, nullptr);
    ref.local[0] = &arena.transform();
    GameObject& arenaSpots = s.create("ArenaSpots");
    // The arena of a duel a city bot offers in an area; every arena faces north, the opponent's spot
    // beside the player's to the east.
    for (int n = 1; n <= 12; ++n) {
        char name[24];
        std::snprintf(name, sizeof name, "ArenaSpot%02d", n);
        ref.local[static_cast<std::size_t>(n)] = &point(s, name, &arenaSpots, fight.arena[static_cast<std::size_t>(n - 1)]).transform();
    }
    ref.proLoc = proLoc;
    ref.player = {nullptr, &c.avatar->transform(), &rig.transform()};
    ref.pos = {nullptr, &point(s, "ArenaPlayerSpot", &arena, Vector3{0, 0.05f, 0}).transform(),
               &point(s, "ArenaProSpot", &arena, kArenaProSpot).transform()};

    // The duel HUD.
    GameObject& hudGo = panel(s, "X1Hud", &canvas).gameObject();
    image(s, "X1PointsBack", &hudGo, kTop, {0, -190}, {360, 70}, Color{0, 0, 0, 0.55f}, "X1Points").setRaycastTarget(false);
    engine::ui::Text& mine = label(s, "X1PointsA", &hudGo, kTop, {-90, -190}, {120, 60}, 40);
    engine::ui::Text& theirs = label(s, "X1PointsB", &hudGo, kTop, {90, -190}, {120, 60}, 40);
    engine::ui::Button& quit = button(s, "X1Quit", &hudGo, Vector2{0, 1}, {285, -60}, {80, 80}, kButton, nullptr, "FlagIcon");
    UI_BIND(quit.onClick, &ref, X1arena, CancelX1);
    GameObject& headGo = panel(s, "X1Headline", &canvas).gameObject();
    engine::ui::RectTransform& headBlock = rect(s, "X1HeadBlock", &headGo, kCentre, {0, 0}, {800, 200});
    engine::ui::Text& head = label(s, "X1HeadText", &headBlock.gameObject(), kCentre, {0, 30}, {800, 100}, 64);
    engine::ui::Text& number = label(s, "X1HeadNumber", &headBlock.gameObject(), kCentre, {0, -50}, {400, 70}, 48);
    engine::ui::RectTransform& subBlock = rect(s, "X1SubBlock", &headGo, kCentre, {-200, -285}, {700, 60});
    engine::ui::Text& sub = label(s, "X1SubText", &subBlock.gameObject(), kCentre, {0, 0}, {700, 60}, 28);
    GameObject& result = image(s, "X1Fight", &canvas, kTop, {0, -250}, {200, 40}, Color{1, 1, 1, 0.3f}, "X1Fight").gameObject();
    GameObject& warn = panel(s, "X1Warning", &canvas).gameObject();
    engine::ui::RectTransform& indica = rect(s, "X1WarnIndicator", &warn, kCentre, {-160, 0}, {640, 80});
    engine::ui::Text& warnText = label(s, "X1WarnText", &indica.gameObject(), kCentre, {0, 0}, {640, 80}, 34);
    warnText.setColor(Color{1, 0.85f, 0.2f, 1});
    auto& outline = warnText.gameObject().addComponent<engine::ui::Outline>();
    outline.effectDistance = Vector2{3, -3};
    engine::ui::RectTransform& numTemp = rect(s, "X1Countdown", &warn, kCentre, {0, 110}, {120, 120});
    engine::ui::Text& count = label(s, "X1CountdownText", &numTemp.gameObject(), kCentre, {0, 0}, {120, 120}, 72);
    GameObject& closing = image(s, "X1Closing", &canvas, kCentre, {0, 180}, {520, 90}, kPanel, "X1Closing").gameObject();
    engine::ui::Text& closingText = label(s, "X1ClosingText", &closing, kCentre, {0, 15}, {480, 40}, 28);
    engine::ui::Image& bar = image(s, "X1ClosingBar", &closing, kCentre, {0, -25}, {460, 16}, Color{1, 0.85f, 0.2f, 1});
    bar.type = engine::ui::Image::Type::Filled;
    bar.fillMethod = engine::ui::Image::FillMethod::Horizontal;
    bar.setRaycastTarget(false);
    engine::ui::Image& hint = image(s, "X1LaunchHint", &canvas, Vector2{1, 0}, {-85, 165}, {40, 40}, Color{1, 0.85f, 0.2f, 1}, "Spin");
    hint.setRaycastTarget(false);
    for (GameObject* g : {&hudGo, &headGo, &result, &warn, &closing, &hint.gameObject()}) g->setActive(false);
    ref.x1pack = {&hudGo, &headGo, &result, &warn, &closing};
    ref.txt = {&head, &number, &mine, &theirs, &sub, &warnText, &closingText, &count};
    ref.outL = &outline;
    ref.posTxt = {&headBlock, &subBlock};
    ref.cor = {Color::white(), Color::white(), Color{1, 0.85f, 0.2f, 1}, Color{0.3f, 1, 0.4f, 1}, Color{1, 0.3f, 0.25f, 1},
               Color{1, 0.55f, 0.1f, 1}};
    ref.tgt = {mine.gameObject().getComponent<engine::ui::RectTransform>(), theirs.gameObject().getComponent<engine::ui::RectTransform>()};
    ref.barraX = &bar;
    ref.indica = &indica;
    ref.numTemp = &numTemp;
    ref.som = &refGo.addComponent<engine::AudioSource>();
    for (int k = 0; k <= 10; ++k)
        ref.music.push_back(engine::AudioClip::make("X1Music" + std::to_string(k), 24.0f, engine::SoundKind::Tone, 220.0f + 20.0f * static_cast<float>(k)));
    ref.fxMusic = jingle();
    // Inside the circle the kite can go up; the hint spins by the kite button.
    if (GameObject* kiteBtn = s.findByName("KiteButton")) ref.btn = {kiteBtn->getComponent<engine::ui::Button>()};
    ref.btnLoja = {&hint.rectTransform()};
}

}  // namespace scenes::city
