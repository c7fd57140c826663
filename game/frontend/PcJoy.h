#pragma once
#include <array>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class KeyboardWalk;
class ThirdPersonInput;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class TouchStick;

// The keyboard bindings, on the HUD. Every frame, unless paused or without a keyboard, the keys drive
// the same controls as the touch controls, by player mode: C leaves the respawn wait and the city
// overview; in kite mode W, A, S and D dive the kite by placing the dive stick's knob; on the bicycle
// W, A, S, D and Space and in the car W, A, S and D set the drive flags; in both vehicles V switches
// the speed label. On foot it shows a second knob image while the walking value comes from the keys
// rather than the move stick, and it lets the keyboard walking run only there.
//
// The drive flags are shared with the on-screen drive buttons: a key that comes up clears its flag only
// while its button stands at scale 1 (not held), so a finger on the button keeps the flag.
//
// Every reference may be unset: a missing rectangle or object is skipped, a missing drive button counts
// as not held, a missing move-stick knob as resting.
class PcJoy : public engine::Behaviour {
public:
    engine::ThirdPersonInput* inp = nullptr;            // the walking value read on foot
    std::array<engine::GameObject*, 2> handG{};         // 0 shown normally, 1 the key-walk indicator
    std::array<engine::ui::RectTransform*, 2> handT{};  // 0 the move stick's knob, 1 the indicator
    engine::ui::RectTransform* joyPip = nullptr;        // the dive stick's knob, read by the kite rod
    // The drive buttons: 0 accelerate, 1 back, 2 right, 3 left, 4 wheelie.
    std::array<engine::ui::RectTransform*, 5> btnVeic{};
    engine::ui::Text* hudVelo = nullptr;  // the speed label
    // The keyboard walking this component lets run on foot only, while the move stick is not held:
    // elsewhere W, A, S and D dive or drive.
    engine::KeyboardWalk* walk = nullptr;
    const TouchStick* moveJoy = nullptr;  // the move stick: while it is held the keys do not walk

    // The speedometer switch; one for both vehicles, off when the component is created.
    bool velocimetro = false;

    void update() override;

private:
    void gateWalk();
    void keyWalkIndicator();
    void diveKeys();
    void bikeKeys();
    void carKeys();
    void speedLabel(float speed);

    // What the speed label shows, so that an unchanged speed formats nothing.
    bool labelOn_ = false;
    float labelSpeed_ = 0;
};
