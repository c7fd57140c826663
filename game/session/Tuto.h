#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

// The tutorial overlay of the first launch after a city scene loads: a 14 s animation over the HUD.
// While the kite is still at the hand it loops a launch prompt; once the line is out it demonstrates
// the stick and then points at the kite control buttons one after another, giving each its normal
// tint back as it points at it. It closes by itself after 14 s, when the player leaves kite mode,
// loses the kite or a duel starts, or at once through its close button. It writes no text: its
// pictures and labels are scene content.
class Tuto : public engine::Behaviour {
public:
    static constexpr float kLength = 14.0f;  // seconds the overlay runs

    // Scene references (index roles are the contract with the scene; any may be left null).
    std::vector<engine::GameObject*> tutoGo;            // 1 the overlay
    std::vector<engine::GameObject*> ato;               // 0 launch prompt, 1 controls prompt
    std::vector<engine::ui::RectTransform*> rectTuto;   // 0..6 the animated elements
    std::vector<engine::GameObject*> btnTuto;           // 0 stick demonstration, 1..6 pointers
    std::vector<engine::ui::Image*> imgBtn;             // 0..5 the kite control buttons' images
    std::vector<engine::Color> cor;                     // 0 not yet introduced, 1 normal tint
    std::vector<engine::ui::Image*> otherImg;           // 0 the progress image

    // The close button: the player closed the overlay.
    void FechaTuto();
    // The close sequence: the overlay hides at once, the tutorial state returns to 0 0.2 s later.
    void PosFecha();

    void update() override;

    float timer() const { return timeTuto; }

private:
    engine::Sequence PosFechaSeq();
    void launchPhase(float dt);
    void controlsPhase(float dt);
    void restPose();
    void tint(std::size_t k, std::size_t colour);
    void pointer(std::size_t k, bool on);
    void moveToward(std::size_t r, float x, float y, float rate, float dt);
    void placeAt(std::size_t r, float x, float y);
    void scaleToward(std::size_t r, float s, float rate, float dt);

    float timeTuto = 0;
    // An automatic close hides the overlay until the tutorial state has come back to 0.
    bool autoClosed_ = false;
};
