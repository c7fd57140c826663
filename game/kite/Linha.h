#pragma once
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "game/shared/LineSag.h"

namespace engine {
class AudioSource;
class LineRenderer;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The player's kite line. Each physics step it lays the 25-point sagging chain from the hand to the
// kite along the rod, bows it sideways while pulling and draws it; it shows the line strength
// (Invent::hp) as a text and a bar. Its segment triggers (tagged "MyLin", one ColPoint each) report
// their contacts here: scenery cuts the player's line, and against a bot's line the strictly weaker
// line is cut, a tie cutting the player's. A win frees the bot's kite, pays 10 pending experience and
// wears the player's line a little 0.4 s later (at most once per 0.8 s); a loss frees the player's
// kite, plays the 5 s cut animation, and 0.4 s later gives back the bought strength while every bot
// line loses 4 (the duel opponent's 1 in a duel). It also decides the tug-of-war of a tangle from the
// bar that Eixo runs: a full bar cuts the tangled bot's line, an empty one loses the player's.
class Linha : public engine::Behaviour {
public:
    // Scene references (set by the scene builder).
    std::array<engine::ui::Text*, 2> winLos{};  // [0] wins, [1] losses
    engine::ui::Text* linHptxt = nullptr;      // the line strength text ("57%")
    engine::GameObject* barHp = nullptr;       // the strength bar: local scale (hp, 0.6, 1)
    engine::Transform* linT = nullptr;         // the line root at the hand, parent of the chain
    engine::Transform* eixoIni = nullptr;      // the rod pivot
    engine::Transform* eixoFim = nullptr;      // the rod end; its local z is the line length
    engine::LineRenderer* linR = nullptr;      // the drawn line, 25 positions
    engine::GameObject* cols = nullptr;        // holder of the segment triggers; active while shown
    std::array<engine::Transform*, linesag::kPoints> col{};  // chain points, [0] hand .. [24] kite
    engine::LineRenderer* linCutA = nullptr;   // the hand-side piece of a cut line, 5 positions
    engine::LineRenderer* linCutB = nullptr;   // the kite-side piece, 6 positions
    engine::Transform* cutPack = nullptr;      // holder of the cut points, follows linT
    // Cut points: [0..4] the hand-side piece, [5..10] the kite-side piece, [11] the drift target of
    // the kite-side piece. The segment triggers place [0..9] at each contact.
    std::array<engine::Transform*, 12> cutP{};
    engine::MaterialRef mat;       // the line's material, faded by the cut animation
    engine::MaterialRef corOri;    // holds the line's normal colour
    engine::MaterialRef carrLin;   // the reel's line material
    engine::AudioSource* aud = nullptr;
    std::array<engine::AudioClipRef, 3> som{};  // [1] win, [2] loss
    engine::ui::Image* barDuel = nullptr;       // the tug-of-war bar (the same image as Eixo's)

    // The player cuts bot n's line: its kite goes loose, its cut animation runs, then the win.
    void ByeBot01();
    void ByeBot02();
    void ByeBot03();
    void ByeBot04();
    void ByeBot05();
    void ByeBot06();
    void ByeBot07();
    void ByeBot08();
    void ByeBot09();
    void ByeBot10();
    void ByePro();
    // The bot-cut operation of any bot id (1..10, 12); the ByeBot methods above are its scene names.
    void byeBot(int id);
    // Win and loss of the player's line.
    void Ganhou();
    void Perdeu();
    // Restores the line after a loss: the cut animation stops, the colour comes back and the strength
    // returns to the bought value (at least 100). A scene control.
    void linPower();

    // State for tests and the scene dump.
    int wins() const { return win; }
    int losses() const { return los; }
    bool cutRunning() const { return cutLin == 1; }
    float cutTime() const { return timeCut; }
    float bow() const { return rotZ; }
    const linesag::Targets& sag() const { return sag_; }
    bool wearWindowOpen() const { return oneFrame == 1; }

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void describe(std::string& out) const override;

private:
    void Ini();
    void lineStep(float dt);
    void chooseSag();
    void tugOfWar();
    void cutStep(float dt);
    void restoreLine();
    void showCount(engine::ui::Text* label, int value);
    void showStrength();
    void playOnce(int clip);
    engine::Sequence PosGanha();
    engine::Sequence Pos1Frame();
    engine::Sequence PosPerda();

    int win = 0;
    int los = 0;
    float eixoZ = 0;
    float rotZ = 0;
    linesag::Targets sag_{};  // vy1 .. vy10 and velo
    int cutLin = 0;
    float timeCut = 0;
    int oneFrame = 0;
    int shownHp_ = 0;          // the strength the text shows, so it is written only on a change
    bool hpShown_ = false;
    bool chainReady_ = false;  // the scene gave the rod, the root and all 25 points
    bool cutReady_ = false;    // and all 12 cut points
    int lastDeda_ = 0;         // the kite state in the last step (a launch shows a fresh line)
    engine::ui::RectTransform* barHpRect_ = nullptr;
};
