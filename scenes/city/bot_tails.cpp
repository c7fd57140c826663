// The kite tails of the ten city bots and the duel opponent, and the ten caught clones. For each bot:
// the tail root on its kite and the ten tail targets hanging below it (they travel with the kite),
// the ten moving tail points under an unmoving holder with its kinematic body (which owns the four
// tail colliders, so the player's line boxes touching them reach the tail component), the ribbon on a
// material of the bot's own (its tiling shows the cut). The player's line segments learn each tail's
// colliders and points, by which they cut and tangle tails.
//
// A city bot's caught clone is a copy of its kite that hangs by the middle of its tail on the
// player's line: ten clone points, each hanging from a target carried by its neighbour toward the
// pivot (so the two halves of the tail dangle below the hook and, once dropped, trail behind the
// falling kite), the spinning kite on clone point 0, the pick-up collider "B01CloneAp" .. that the
// player's inventory trigger collects, the clone's ribbon, its effects and its sound.
// Built after the bots' controls, kite bodies and lines and after the player's line.
#include <array>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/bots/BotRoster.h"
#include "game/bots/control/BotEixo.h"
#include "game/bots/control/BotFlyer.h"
#include "game/bots/control/BotPip.h"
#include "game/bots/tail/BotRabi.h"
#include "game/kite/ColPoint.h"
#include "game/kite/Eixo.h"
#include "game/kite/Linha.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

namespace {

constexpr float kRootDrop = 0.55f;    // the tail starts this far below the kite's centre
constexpr float kSegment = 0.5f;      // one tail segment in world units
// The tail colliders: a box along the tail on every second point, four segments long, so the four
// overlap and cover the whole ribbon from the kite (point 0) to the tip (point 10), and a cut tail's
// first two its short ribbon. They are far thicker than the ribbon: a line crossing it moves up to
// half a unit between two physics steps near its kite, and must be inside a box at one of them,
// however the tail swings.
constexpr float kTailBoxWidth = 1.0f;
constexpr float kTailBoxLength = 4 * kSegment + 0.2f;
constexpr float kRibbonWidth = 0.16f;
constexpr float kFallDepth = 1000;    // the fall target lies this far below the point of the drop

// Ribbon colours by bot id (0 and 11 unused).
constexpr std::array<Color, bots::kMaxId + 1> kRibbon{{
    {1, 1, 1, 1},
    {1, 0.85f, 0.2f, 1},
    {0.95f, 0.3f, 0.6f, 1},
    {0.3f, 0.9f, 0.5f, 1},
    {0.95f, 0.45f, 0.15f, 1},
    {0.4f, 0.6f, 1, 1},
    {1, 0.95f, 0.95f, 1},
    {0.7f, 0.3f, 0.9f, 1},
    {0.2f, 0.8f, 0.9f, 1},
    {0.95f, 0.2f, 0.25f, 1},
    {0.6f, 0.9f, 0.2f, 1},
    {1, 1, 1, 1},
    {0.12f, 0.12f, 0.14f, 1},  // the duel opponent: a dark tail
}};

engine::Template effect(const std::string& name, engine::PrimitiveMesh m, float size, const Color& colour, float life) {
    return engine::Template(name, [=](engine::Scene& s) -> GameObject& {
        GameObject& g = mesh(s, name, nullptr, m, Vector3{}, Vector3{size, size, size}, colour);
        engine::destroy(g, life);
        return g;
    });
}

engine::LineRenderer& ribbon(engine::Scene& s, const std::string& name, GameObject* parent, int points,
                             const engine::MaterialRef& mat) {
    GameObject& g = s.create(name, parent);
    auto& r = g.addComponent<engine::LineRenderer>();
    r.setPositionCount(points);
    r.setWidth(kRibbonWidth);
    r.setMaterial(mat);
    r.setEnabled(false);
    return r;
}

// The player's line as the tails and clones hang on it: point objects and boxes 0..19 from the hand.
struct PlayerLine {
    std::array<GameObject*, BotRabi::kLinePoints> obj{};
    std::array<engine::Transform*, BotRabi::kLinePoints> t{};
    std::array<engine::BoxCollider*, BotRabi::kLinePoints> box{};
};

PlayerLine playerLine(engine::Scene& s) {
    PlayerLine out;
    const std::vector<Linha*> lines = s.findComponents<Linha>();
    if (lines.empty()) return out;
    for (int k = 0; k < BotRabi::kLinePoints; ++k) {
        engine::Transform* p = lines.front()->col[static_cast<std::size_t>(k)];
        if (!p) continue;
        out.obj[k] = &p->gameObject();
        out.t[k] = p;
        out.box[k] = p->gameObject().getComponent<engine::BoxCollider>();
    }
    return out;
}

// The caught clone of a city bot (hidden until a catch).
void buildClone(engine::Scene& s, BotRabi& r, const BotSettings& st, const BotPip* pip, const PlayerLine& line) {
    const std::string n = st.tag;
    GameObject& clone = s.create(n + "CaughtClone");
    clone.addComponent<engine::Rigidbody>().setIsKinematic(true);
    r.cloneAparo = &clone;

    GameObject& pivot = s.create(n + "ClonePivo", &clone);
    r.pivo = &pivot.transform();
    // The two look targets above the hook splay the two halves apart; the fall target lies far below
    // the pivot, which the drop leaves where the clone came off.
    r.fimC[10] = &point(s, n + "CloneFall", &pivot, Vector3{0, -kFallDepth, 0}).transform();
    r.fimC[11] = &point(s, n + "CloneLookKite", &pivot, Vector3{0.35f, 1, 0}).transform();
    r.fimC[12] = &point(s, n + "CloneLookTail", &pivot, Vector3{-0.35f, 1, 0}).transform();

    // Clone points and their targets: target j rides one segment behind clone point j. Hanging, point
    // j - 1 follows it (each point faces the next one toward the pivot); dropped, point j + 1 does
    // (each faces the one before it, toward the falling kite).
    for (int k = 0; k < BotRabi::kClonePoints; ++k) {
        GameObject& p = point(s, n + "CloneRab" + std::to_string(k), &clone,
                              Vector3{0, -kSegment * static_cast<float>(std::abs(k - 4)), 0});
        r.rabC[static_cast<std::size_t>(k)] = &p.transform();
        if (k <= 8)
            r.fimC[static_cast<std::size_t>(k)] = &point(s, n + "CloneTgt" + std::to_string(k), &p, Vector3{0, 0, -kSegment}).transform();
    }

    // The visible kite spins on clone point 0.
    GameObject& spin = s.create(n + "CloneSpin", &r.rabC[0]->gameObject());
    r.pipApRot = &spin.transform();
    auto cloneMat = material(n + "CaughtCloneMat", Color::white());
    GameObject& kite = s.create(n + "CloneKite", &spin);
    kite.transform().setLocalScale({1.2f, 1.2f, 1});
    kite.addComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Kite).setMaterial(cloneMat);
    r.mat = {pip ? pip->mat[0] : engine::MaterialRef{}, cloneMat};

    // The pick-up collider, kept by the catch at the hook and, while falling, on the kite.
    GameObject& ap = s.create(st.caughtClone, &clone);
    auto& box = ap.addComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    box.setSize({1.4f, 1.4f, 1.4f});
    r.apCol = &ap.transform();

    GameObject& anchor = s.create(n + "ClonePonto", line.obj[0]);
    r.pontoRabi = &anchor;

    auto ribbonMat = material(n + "CloneRibbon", kRibbon[static_cast<std::size_t>(st.id)]);
    ribbonMat->setMainTexture("RibbonStripes");
    r.linRclone = &ribbon(s, n + "CloneRibbon", &clone, BotRabi::kClonePoints, ribbonMat);

    r.fx = {effect(n + "CloneTear", engine::PrimitiveMesh::Sphere, 0.8f, Color{1, 0.95f, 0.4f, 0.9f}, 0.6f),
            effect(n + "CloneDust", engine::PrimitiveMesh::Sphere, 1.6f, Color{0.7f, 0.62f, 0.5f, 0.7f}, 1.2f),
            effect(n + "CloneBits", engine::PrimitiveMesh::Box, 0.3f, kRibbon[static_cast<std::size_t>(st.id)], 1.5f)};
    r.som = {engine::AudioClip::make(n + "Catch", 0.4f, engine::SoundKind::Chirp, 600, 1400)};

    r.bc = line.box;
    r.linP = line.obj;
    r.linT = line.t;
    clone.setActive(false);
}

}  // namespace

void buildBotTails(City& c) {
    engine::Scene& s = c.scene;
    const PlayerLine line = playerLine(s);
    const std::vector<ColPoint*> segments = s.findComponents<ColPoint>();
    engine::Transform* pivoEmbol = segments.empty() ? nullptr : segments.front()->pivoEmbol;

    // Every bot of the scene, its copies too, in the order they were built; only a bot's first (the
    // original) is known to the player's line and the tangle.
    std::array<bool, bots::kMaxId + 1> known{};
    for (BotEixo* eixo : s.findComponents<BotEixo>()) {
        const int id = eixo->botId();
        BotPip* pip = botPipOf(*eixo);
        if (!pip || !pip->part[0]) continue;
        const bool original = !known[static_cast<std::size_t>(id)];
        known[static_cast<std::size_t>(id)] = true;
        const BotSettings& st = bots::settings(id);
        const std::string n = st.tag;
        GameObject& kite = *pip->part[0];
        const Vector3 ks = kite.transform().localScale();
        auto onKite = [&](float below) { return Vector3{0, -below / (ks.y != 0 ? ks.y : 1), 0}; };

        // The holder of the moving points stays put; its body owns the tail colliders.
        GameObject& holder = s.create(n + "Rabi");
        holder.addComponent<engine::Rigidbody>().setIsKinematic(true);
        auto& r = holder.addComponent<BotRabi>(id);
        r.bot = eixo->bot;
        r.pipOri = &kite;
        r.pivoEmbol = pivoEmbol;

        r.rab[0] = &point(s, n + "RabiRoot", &kite, onKite(kRootDrop)).transform();
        for (int k = 0; k < BotRabi::kTargets; ++k)
            r.fim[static_cast<std::size_t>(k)] =
                &point(s, n + "RabiTgt" + std::to_string(k), &kite, onKite(kRootDrop + kSegment * static_cast<float>(k + 1)))
                     .transform();
        const engine::Quaternion facingUp = engine::Quaternion::LookRotation(Vector3::up());
        for (int k = 1; k < BotRabi::kPoints; ++k) {
            GameObject& p = s.create(n + "RabiPoint" + std::to_string(k), &holder);
            p.transform().setPositionAndRotation(r.fim[static_cast<std::size_t>(k - 1)]->position(), facingUp);
            r.rab[static_cast<std::size_t>(k)] = &p.transform();
        }
        // Colliders 0..3 on points 2, 4, 6 and 8 (each point faces the one before it, so its z runs
        // along the tail): 2 and 3 lie on the outer half that a cut takes away.
        std::array<engine::Collider*, BotRabi::kCols> cols{};
        for (int i = 0; i < BotRabi::kCols; ++i) {
            auto& col = r.rab[static_cast<std::size_t>(2 * (i + 1))]->gameObject().addComponent<engine::BoxCollider>();
            col.setIsTrigger(true);
            col.setSize(Vector3{kTailBoxWidth, kTailBoxWidth, kTailBoxLength});
            cols[static_cast<std::size_t>(i)] = &col;
        }

        auto fita = material(n + "TailRibbon", kRibbon[static_cast<std::size_t>(id)]);
        fita->setMainTexture("RibbonStripes");
        r.linR = &ribbon(s, n + "TailRibbon", &holder, BotRabi::kPoints, fita);

        // The player's line segments cut and tangle this tail by these colliders and points; in a
        // tangle, tail point 5 is bound to the tangle point and is this bot's side of the knot.
        if (original) {
            if (c.eixo && static_cast<std::size_t>(id) < c.eixo->air.size()) c.eixo->air[static_cast<std::size_t>(id)] = r.rab[5];
            for (ColPoint* cp : segments) {
                ColPoint::Tail& t = cp->tails[static_cast<std::size_t>(id)];
                t.col = cols;
                t.rab = r.rab;
            }
        }

        if (st.isDuel()) {
            // The duel opponent's tail turns its point 5 toward a point under its kite in a tangle.
            r.fimC[11] = &point(s, n + "RabiLook", &kite, onKite(kRootDrop + 3 * kSegment)).transform();
            continue;
        }
        r.fita = fita;
        r.colRabi = cols;
        auto& aud = holder.addComponent<engine::AudioSource>();
        r.aud = &aud;
        buildClone(s, r, st, pip, line);

        // Bots 6, 8 and 10: the tail is one of the kite components their flyer wakes (slot 3).
        if (st.hasInvStart())
            if (BotFlyer* fl = botFlyerOf(*eixo)) fl->botMono[3] = &r;
    }
}

}  // namespace scenes::city
