// The lines of the ten city bots and the duel opponent: for each bot, under its line base at the
// hand, the line object with its kinematic body (which owns the segment colliders, so their contacts
// reach both the segment's BotCol and the line's BotLin), the line root with its 25 chain points, one
// segment trigger tagged with the bot's line tag on each, the drawn line and the two pieces of a cut
// line on a material of the bot's own (a fading line must not fade another bot's), and the twelve cut
// points. The city bots' segments know the player's tail colliders and points and the tail debris.
// Built after the bots' controls and kite bodies (their rods and kites) and after the player's tail.
#include <array>
#include <string>

#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/bots/BotRoster.h"
#include "game/bots/control/BotEixo.h"
#include "game/bots/control/BotFlyer.h"
#include "game/bots/control/BotPip.h"
#include "game/bots/line/BotCol.h"
#include "game/bots/line/BotLin.h"
#include "game/kite/Rabi.h"
#include "game/shared/LineSag.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/Props.h"

namespace scenes::city {

namespace {

constexpr float kLineWidth = 0.07f;

// Line colours by bot id (index 0 and 11 unused): each bot's line can be told apart in the sky.
constexpr std::array<Color, bots::kMaxId + 1> kLineColour{{
    {1, 1, 1, 1},
    {0.95f, 0.3f, 0.25f, 1},
    {0.25f, 0.6f, 0.95f, 1},
    {0.95f, 0.85f, 0.2f, 1},
    {0.35f, 0.85f, 0.35f, 1},
    {0.85f, 0.4f, 0.9f, 1},
    {1, 0.6f, 0.15f, 1},
    {0.2f, 0.85f, 0.8f, 1},
    {0.95f, 0.5f, 0.7f, 1},
    {0.6f, 0.45f, 0.3f, 1},
    {0.75f, 0.75f, 0.8f, 1},
    {1, 1, 1, 1},
    {0.1f, 0.1f, 0.12f, 1},  // the duel opponent: a dark line
}};
// A cut line fades to a dim, see-through grey.
constexpr Color kFade{0.15f, 0.15f, 0.15f, 0};

engine::LineRenderer& lineRenderer(engine::Scene& s, const std::string& name, GameObject* parent, int points,
                                   const engine::MaterialRef& mat) {
    GameObject& g = s.create(name, parent);
    auto& r = g.addComponent<engine::LineRenderer>();
    r.setPositionCount(points);
    r.setWidth(kLineWidth);
    r.setMaterial(mat);
    return r;
}

}  // namespace

void buildBotLines(City& c) {
    engine::Scene& s = c.scene;

    // The player's tail, which the city bots' lines shorten.
    const std::vector<Rabi*> tails = s.findComponents<Rabi>();
    const Rabi* tail = tails.empty() ? nullptr : tails.front();

    // Torn tail pieces: small ribbon bits that flutter down and leave dust or a splash where they land.
    const engine::Template debris = fallingPiece("TailDebris", Vector3{0.2f, 0.05f, 0.2f}, Color{0.95f, 0.15f, 0.2f, 1});

    // Every bot of the scene, its copies too, in the order they were built.
    for (BotEixo* eixo : s.findComponents<BotEixo>()) {
        const int id = eixo->botId();
        BotPip* pip = botPipOf(*eixo);
        if (!eixo->eixoA || !eixo->eixoZ || !eixo->baseLin) continue;
        const BotSettings& st = bots::settings(id);
        const std::string n = st.tag;
        const bool duel = st.isDuel();
        const engine::Tag lineTag(st.tag);
        engine::Transform* kite = pip && pip->orig ? pip->orig : eixo->eixoZ;

        // The line starts at the hand's line base, which stays unrotated like the rod's mount.
        GameObject& lineGo = s.create(n + "Linha", &eixo->baseLin->gameObject());
        lineGo.addComponent<engine::Rigidbody>().setIsKinematic(true);
        auto& lin = lineGo.addComponent<BotLin>(id);
        GameObject& linT = s.create(n + "LinT", &lineGo);
        GameObject& cols = s.create(n + "LinCols", &linT);
        lin.linT = &linT.transform();
        lin.cols = &cols;
        lin.eixoIni = eixo->eixoA;
        lin.eixoFim = eixo->eixoZ;

        // Its own material, already in the line's colour (bots 2 and 3 do not set it at start).
        const Color colour = kLineColour[static_cast<std::size_t>(id)];
        lin.mat = material(n + "LineMat", colour);
        lin.corOri = colour;
        lin.corFade = kFade;
        lin.linR = &lineRenderer(s, n + "LineDrawn", &lineGo, linesag::kPoints, lin.mat);
        lin.linR->setEnabled(false);
        lin.linCutA = &lineRenderer(s, n + "LineCutHand", nullptr, 5, lin.mat);
        lin.linCutB = &lineRenderer(s, n + "LineCutKite", nullptr, 6, lin.mat);
        lin.linCutA->setEnabled(false);
        lin.linCutB->setEnabled(false);

        // Cut points: the pack follows the hand while the line is out; the kite-side piece ends on the
        // kite (and falls with it) and drifts toward a point below the hand.
        GameObject& pack = s.create(n + "LinCutPack");
        pack.transform().setPosition(eixo->baseLin->position());
        lin.cutPack = &pack.transform();
        for (int i = 0; i < 12; ++i) {
            GameObject* parent = i == 10 ? &kite->gameObject() : &pack;
            lin.cutP[static_cast<std::size_t>(i)] = &point(s, n + "CutP" + std::to_string(i), parent, Vector3{}).transform();
        }
        lin.cutP[11]->setLocalPosition(Vector3{0, -30, 0});

        // The chain along the root's z from the hand (0) to the kite (1), a segment trigger on each point.
        for (int k = 0; k < linesag::kPoints; ++k) {
            GameObject& p = lineSegment(s, n + "LinCol" + std::to_string(k), &cols, k, lineTag);
            auto& seg = p.addComponent<BotCol>(id);
            seg.linT = lin.linT;
            seg.pipT = kite;
            seg.cutP = lin.cutP;
            if (!duel && tail) {
                for (int i = 0; i < BotCol::kTailPoints; ++i) {
                    const auto ui = static_cast<std::size_t>(i);
                    if (ui < tail->rabiCol.size()) seg.myRabi[ui] = tail->rabiCol[ui];
                    if (ui < tail->rab.size()) seg.rabiPos[ui] = tail->rab[ui];
                }
                seg.fx = {debris};
            }
            lin.col[static_cast<std::size_t>(k)] = &p.transform();
        }

        // Bots 6, 8 and 10: the line is one of the kite components their flyer wakes (slot 2).
        if (st.hasInvStart())
            if (BotFlyer* fl = botFlyerOf(*eixo)) fl->botMono[2] = &lin;
    }
}

}  // namespace scenes::city
