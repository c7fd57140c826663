#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/bots/BotRoster.h"
#include "game/shared/LineSag.h"

namespace engine {
class Collider;
class LineRenderer;
class Tag;
}  // namespace engine

// The line of one opponent kite (B01lin .. B10lin, Prolin: one class, parameterised by bot id).
//
// Each frame it lays the bot's line from the flyer's hand to the kite with the shared sag kernel:
// while the bot's control holds a kite (BotEixo::ativo 1) the 25-point chain follows the rod, sags by
// the line length and bows sideways while the bot pulls; otherwise the line rests hidden with its
// segment colliders off. After that, while the bot's cut flag (BotLin::cutLin) is up, it plays the
// 5 s cut animation: the line falls apart into a hand-side piece that sinks and a kite-side piece that
// drifts, while the line's colour fades.
//
// Its trigger volume is the line's segment colliders (they belong to the kinematic body on this
// object), so it judges every contact of the line: scenery loses a long line; a city bot's line
// against another city bot's line cuts the other when strictly stronger and is lost otherwise, so a
// tie cuts both. The duel opponent's line only loses to scenery, and its loss wins the duel round.
// The player's line judges its own contacts with bot lines (Linha), so this line ignores "MyLin".
//
// Line strength and cut flag live in the bot's blackboard record (B01lin::hp, B01lin::cutLin).
class BotLin : public engine::Behaviour {
public:
    explicit BotLin(int botId);
    std::string className() const override { return name_; }
    int botId() const { return id_; }
    const BotSettings& settings() const { return *s_; }

    // Scene references.
    engine::Transform* linT = nullptr;     // line root at the hand; its parent is unrotated like the rod's
    engine::Transform* eixoIni = nullptr;  // the rod pivot (the control's eixoA)
    engine::Transform* eixoFim = nullptr;  // the rod end (the control's eixoZ); its local z is the length
    engine::LineRenderer* linR = nullptr;  // the drawn line, 25 world positions
    engine::GameObject* cols = nullptr;    // holder of the segment colliders
    std::array<engine::Transform*, linesag::kPoints> col{};  // chain points, [0] hand .. [24] kite
    engine::LineRenderer* linCutA = nullptr;  // hand-side piece of a cut line, 5 positions
    engine::LineRenderer* linCutB = nullptr;  // kite-side piece, 6 positions
    engine::Transform* cutPack = nullptr;     // holder of the cut points, kept at the hand
    // Cut points: [0..4] the hand-side piece, [5..10] the kite-side piece, [11] the drift target. The
    // segment triggers (BotCol) place [0..9] at every contact.
    std::array<engine::Transform*, 12> cutP{};
    engine::MaterialRef mat;  // the line's own material (renderers of this line only)
    engine::Color corOri;     // the line's colour
    engine::Color corFade;    // the colour a cut line fades toward

    // The line is lost: the kite goes loose and the cut animation starts.
    void Perdeu();
    // The winner's wear: 0.4 s later the line strength drops by 10. Not started.
    engine::Sequence Pos();

    // The working values of the line step. The duel opponent's are open to the scene, which may give
    // them starting values (seedWorking); a city bot's start at zero and are only read.
    struct Working {
        float eixoZ = 0;          // rod roll sampled in the last active frame, degrees
        float rotZ = 0;           // line bow, degrees
        linesag::Targets sag{};   // vy1 .. vy10 and velo
        float timeCut = 0;        // cut animation clock, seconds
    };
    // Seeds the working values; true for the duel opponent, ignored (false) for a city bot.
    bool seedWorking(const Working& w);
    const Working& working() const { return w_; }

    void describe(std::string& out) const override;

protected:
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void restState();
    void activeState(float dt);
    void chooseSag(float d, bool pulling);
    void cutStep(float dt);
    void cityContest(const engine::Tag& tag);
    bool refsReady() const;

    int id_;
    const BotSettings* s_;
    std::string name_;
    Working w_{};
    bool chainReady_ = false;  // the rod, the root and all 25 chain points are set
    bool cutReady_ = false;    // all 12 cut points are set
};
