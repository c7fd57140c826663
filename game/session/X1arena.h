#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"

namespace engine {
class AudioSource;
namespace ui {
class Button;
class Image;
class Outline;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The duel referee. Once the challenge was accepted it places the arena in the city, runs a 3 s
// intro and rounds to five points, keeps the player inside the duel circle (9 s outside on foot
// abandon the duel), pays the winner and runs the closing sequence that hands the city back.
class X1arena : public engine::Behaviour {
public:
    static inline int x1win = 0;  // current round: 0 running, 1 won, -1 lost
    static inline int final = 0;  // duel outcome: 0 running, 1 won, -1 lost or abandoned

    static constexpr float kRadius = 2.4f;  // the duel circle around the arena centre

    // Scene references.
    engine::Transform* centro = nullptr;                 // the arena centre
    std::vector<engine::Transform*> cir;                 // circle graphics [0] turns, [1] follows, [2] countdown
    std::vector<engine::GameObject*> x1pack;             // [0] HUD, [1] headline, [2] result, [3] warning, [4] closing
    std::vector<engine::GameObject*> hide;               // [0] shown during a duel, [1] shown by the closing
    std::vector<engine::Transform*> local;               // [0] the arena root, [1..12] its spot per area
    std::vector<engine::Transform*> proLoc;              // [n] its spot at spawn zone n (1..12, 21..30)
    std::vector<engine::Transform*> player;              // [1] the player character, [2] the opponent's
    std::vector<engine::Transform*> pos;                 // [1], [2] their start spots in the arena
    std::vector<engine::ui::Text*> txt;                  // [0..7] headline .. countdown
    engine::ui::Outline* outL = nullptr;                 // the warning's outline
    std::vector<engine::ui::RectTransform*> posTxt;      // [0] headline block, [1] sub-line block
    std::vector<engine::Color> cor;                      // [1..5] headline colours
    std::vector<engine::ui::RectTransform*> tgt;         // [0], [1] moved down when the player wins
    engine::ui::Image* barraX = nullptr;                 // the closing bar
    engine::ui::RectTransform* indica = nullptr;         // the warning's indicator
    engine::ui::RectTransform* numTemp = nullptr;        // the countdown number
    engine::AudioSource* som = nullptr;                  // the duel music
    std::vector<engine::AudioClipRef> music;             // [0..10] the tracks
    engine::Template fxMusic;                            // the duel jingle
    std::vector<engine::ui::Button*> btn;                // [0] interactable inside the circle
    std::vector<engine::ui::RectTransform*> btnLoja;     // [0] shown and turned inside the circle

    // Buttons and steps.
    void CancelX1();
    void RoundReset();
    void RoundNext();
    void RoundGo();
    void RoundOff();
    void RoundWin();
    void RoundLos();
    void MusicX1();
    void PlayerPos();
    void Ganhou();
    void FechaX1();

    // State, for the dump and tests.
    float distNow() const { return dist; }
    float tempoSairNow() const { return tempoSair; }
    int roundNow() const { return round; }
    int pointsA() const { return pointA; }
    int pointsB() const { return pointB; }
    int animTxtNow() const { return animTxt; }
    float timeIniNow() const { return timeIni; }
    float timeRoundNow() const { return timeRound; }

    void update() override;
    void describe(std::string& out) const override;

private:
    void noDuel();
    void duelFrame(float dt);
    void headline(float dt);
    void circleRule(float dt);
    void setText(int k, const char* t);
    void setText(int k, int number);
    void setColour(int k, int colour);
    engine::Sequence PosPlayer();
    engine::Sequence PosGanhou();
    engine::Sequence PosFecha();

    float dist = 0;
    float tempoSair = 9;
    float timeIni = 0, timeRound = 0, timeWin = 0;
    int round = 0;
    int pointA = 0, pointB = 0;
    int animTxt = 0;
    int pingP = 0;
    float sec7 = 0;
    // One-shots that must not depend on the frame time: the intro's placement starts on the duel's
    // first frame, and each round's result is counted on the first frame that shows it.
    bool introShot_ = false;
    bool resultShot_ = false;
};
