// The player's kite line: the line root under the hand's line follower with its 25 chain points, one
// segment trigger (tagged "MyLin", with its ColPoint) on each, the cut points and the two pieces of a
// cut line, the line strength text and bar and the win and loss counts on the kite HUD, and what the
// tangle step of the rod needs besides the tug-of-war panel (the markers, the player's anchor, the
// escape effect, and the opponents' rods, found by their bot controls).
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bots/BotRoster.h"
#include "game/bots/control/BotEixo.h"
#include "game/kite/ColPoint.h"
#include "game/kite/Eixo.h"
#include "game/kite/Linha.h"
#include "game/kite/MovPlayer.h"
#include "game/shared/LineSag.h"
#include "game/shared/Names.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/Props.h"

namespace scenes::city {

namespace {

const Color kLineColour{0.95f, 0.95f, 0.9f, 1};

// The line's spark where it meets a tail: a flash with its crack, gone when the crack is over.
engine::Template lineSpark() {
    return engine::Template("Spark", [](engine::Scene& s) -> GameObject& {
        GameObject& g = mesh(s, "Spark", nullptr, engine::PrimitiveMesh::Sphere, Vector3{}, Vector3{0.3f, 0.3f, 0.3f},
                             Color{1, 0.9f, 0.3f, 1});
        hitSound(g, 2);
        return g;
    });
}

engine::ui::Text& label(engine::Scene& s, const char* name, GameObject* parent, Vector2 anchor, Vector2 pos,
                        const char* text) {
    auto& rt = rect(s, name, parent, anchor, pos, Vector2{160, 40});
    auto& t = rt.gameObject().addComponent<engine::ui::Text>();
    t.setText(text);
    t.setFontSize(24);
    t.setColor(Color::white());
    return t;
}

engine::LineRenderer& lineRenderer(engine::Scene& s, const char* name, GameObject* parent, int points,
                                   const engine::MaterialRef& mat) {
    GameObject& g = s.create(name, parent);
    auto& r = g.addComponent<engine::LineRenderer>();
    r.setPositionCount(points);
    r.setWidth(0.08f);
    r.setMaterial(mat);
    return r;
}

// Scene glue: the player's side of a tangle's knot. The tangle point rides on the segment that caught
// the tail, which sags below the rod's straight line; the rod turns toward the knot, so a knot on the
// sagging line would pull the kite down a little every step until the knot sank too low and slipped.
// The anchor is the tangle point carried onto the rod's straight line, at the same distance out.
class KnotAnchor : public engine::Behaviour {
public:
    std::string className() const override { return "KnotAnchor"; }
    engine::Transform* knot = nullptr;  // the tangle point
    engine::Transform* pivot = nullptr;  // the rod pivot
    engine::Transform* end = nullptr;    // the rod end
    void fixedUpdate() override {
        if (!knot || !pivot || !end) return;
        const Vector3 from = pivot->position(), rod = end->position() - from;
        const float length = rod.magnitude();
        if (length < 1e-3f) return;
        const Vector3 axis = rod / length;
        const float along = engine::Mathf::Clamp(Vector3::Dot(knot->position() - from, axis), 0.0f, length);
        transform().setPosition(from + axis * along);
    }
};

}  // namespace

void buildLine(City& c) {
    engine::Scene& s = c.scene;
    Eixo& eixo = *c.eixo;
    GameObject* lineRoot = s.findByName("LineRoot");  // the identity-rotation follower of the hand
    GameObject* hudKite = c.canv[2];

    // The line object carries Linha and the kinematic body that owns the segment triggers, so their
    // contacts reach both the segment's ColPoint and Linha.
    GameObject& lineGo = s.create("Linha", lineRoot);
    lineGo.addComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& linha = lineGo.addComponent<Linha>();
    GameObject& linT = s.create("LinT", &lineGo);
    GameObject& cols = s.create("LinCols", &linT);

    linha.mat = material("Line", kLineColour);
    linha.corOri = material("LineColour", kLineColour);
    linha.carrLin = material("ReelLine", kLineColour);
    if (GameObject* reel = s.findByName("Reel")) {
        GameObject& wound = mesh(s, "ReelLine", reel, engine::PrimitiveMesh::Cylinder, Vector3{}, Vector3{0.8f, 1.1f, 0.8f},
                                 kLineColour);
        wound.getComponent<engine::MeshRenderer>()->setMaterial(linha.carrLin);
    }
    linha.linR = &lineRenderer(s, "LineDrawn", &lineGo, linesag::kPoints, linha.mat);
    linha.linCutA = &lineRenderer(s, "LineCutHand", nullptr, 5, linha.mat);
    linha.linCutB = &lineRenderer(s, "LineCutKite", nullptr, 6, linha.mat);
    linha.linCutA->setEnabled(false);
    linha.linCutB->setEnabled(false);
    linha.linT = &linT.transform();
    linha.cols = &cols;
    linha.eixoIni = eixo.eixoIni;
    linha.eixoFim = eixo.eixoFim;

    // Cut points: the pack follows the hand while the line flies; the kite-side piece ends at the kite
    // and drifts toward a point below the hand.
    GameObject& pack = s.create("LinCutPack");
    linha.cutPack = &pack.transform();
    for (int i = 0; i < 12; ++i) {
        GameObject* parent = i == 10 ? &c.kite->gameObject() : &pack;
        linha.cutP[static_cast<std::size_t>(i)] = &point(s, "CutP" + std::to_string(i), parent, Vector3{}).transform();
    }
    linha.cutP[11]->setLocalPosition(Vector3{0, -30, 0});

    // Sounds.
    GameObject& audGo = s.create("LineSound", &lineGo);
    linha.aud = &audGo.addComponent<engine::AudioSource>();
    linha.som = {nullptr, engine::AudioClip::make("LineWin", 0.6f, engine::SoundKind::Chirp, 500, 1200),
                 engine::AudioClip::make("LineLoss", 0.8f, engine::SoundKind::Chirp, 900, 200)};

    // HUD, under the pause and options buttons: the strength bar with its text at its end, and below
    // them the win and loss counts.
    linha.linHptxt = &label(s, "LineHpText", hudKite, Vector2{0, 1}, Vector2{325, -133}, "100%");
    engine::ui::Image& barBack = image(s, "LineHpBack", hudKite, Vector2{0, 1}, Vector2{130, -125}, Vector2{210, 20},
                                       Color{0, 0, 0, 0.4f});
    barBack.setRaycastTarget(false);
    // Two canvas units of bar per point of strength: the x scale is the strength itself.
    engine::ui::Image& bar = image(s, "LineHpBar", hudKite, Vector2{0, 1}, Vector2{30, -125}, Vector2{2, 16},
                                   Color{0.2f, 0.85f, 1, 1});
    bar.rectTransform().setPivot(Vector2{0, 0.5f});
    bar.setRaycastTarget(false);
    linha.barHp = &bar.gameObject();
    linha.winLos = {&label(s, "LineWins", hudKite, Vector2{0, 1}, Vector2{138, -173}, "0"),
                    &label(s, "LineLosses", hudKite, Vector2{0, 1}, Vector2{233, -173}, "0")};
    for (const auto& [mark, x] : {std::pair{"LineWinMark", 35.0f}, std::pair{"LineLossMark", 130.0f}})
        image(s, mark, hudKite, Vector2{0, 1}, Vector2{x, -165}, Vector2{30, 30}, Color::white(), mark).setRaycastTarget(false);
    linha.barDuel = eixo.barDuel;  // the same image as the rod's tug-of-war bar

    // The tangle point that an opponent's tail is caught on; the segment that starts a tangle takes it.
    GameObject& pivoEmbol = s.create("PivoEmbol");

    const engine::Template spark = lineSpark();
    const engine::Template torn = fallingPiece("TornTail", Vector3{0.25f, 0.06f, 0.25f}, Color{0.9f, 0.2f, 0.3f, 1});
    s.keepTemplate(spark);
    s.keepTemplate(torn);

    // The 25 chain points along the root's z from the hand (0) to the kite (1), each with its segment
    // trigger.
    for (int k = 0; k < linesag::kPoints; ++k) {
        GameObject& p = lineSegment(s, "LinCol" + std::to_string(k), &cols, k, Tags::MyLin);
        auto& cp = p.addComponent<ColPoint>();
        cp.linT = linha.linT;
        cp.pipT = c.kite;
        cp.cutP = linha.cutP;
        cp.fx[0] = spark;
        cp.fx[2] = torn;
        cp.pivoEmbol = &pivoEmbol.transform();
        linha.col[static_cast<std::size_t>(k)] = &p.transform();
    }

    // The tangle step's markers and the escape effect. The anchors sit in the knot itself: the
    // player's side is the tangle point (on the segment that caught the tail) carried onto the rod's
    // straight line, and each opponent's side is the tail point that the tangle binds to the tangle
    // point (set with the bots' tails). So the two drift apart only when the knot really slips, not
    // because the kites fly far apart.
    eixo.embP = {&s.create("EmbKnot").transform(), &s.create("EmbPivots").transform(), &s.create("EmbAim").transform()};
    eixo.air.assign(bots::kMaxId + 1, nullptr);
    eixo.eixoBot.assign(bots::kMaxId + 1, nullptr);
    auto& anchor = s.create("TangleAnchor").addComponent<KnotAnchor>();
    anchor.knot = &pivoEmbol.transform();
    anchor.pivot = eixo.eixoIni;
    anchor.end = eixo.eixoFim;
    eixo.air[0] = &anchor.transform();
    eixo.fx = {driftingPuff("EscapeFx", engine::PrimitiveMesh::Sphere, Vector3{1.2f, 1.2f, 1.2f}, Color{1, 1, 1, 0.6f}, 0.8f, Vector3{0, 1.5f, 0})};
    // The opponents' rod pivots.
    for (BotEixo* b : s.findComponents<BotEixo>()) {
        const int id = b->botId();
        // The first of each id: the original (bot copies come after it).
        if (bots::isBotId(id) && b->eixoA && !eixo.eixoBot[static_cast<std::size_t>(id)])
            eixo.eixoBot[static_cast<std::size_t>(id)] = b->eixoA;
    }

    // The line belongs to the kite components that the mode director switches (slot 1).
    if (c.mov) {
        if (c.mov->mono.size() < 8) c.mov->mono.resize(8, nullptr);
        c.mov->mono[1] = &linha;
    }
}

}  // namespace scenes::city
