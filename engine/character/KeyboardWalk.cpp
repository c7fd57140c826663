#include "engine/character/KeyboardWalk.h"

#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Keyboard.h"

namespace engine {

namespace {
bool held(Key a, Key b) { return Keyboard::isPressed(a) || Keyboard::isPressed(b); }
}  // namespace

void KeyboardWalk::describe(std::string& out) const {
    if (wrote_) out += "[walking]";
}

void KeyboardWalk::awake() {
    if (!input) input = gameObject().getComponent<ThirdPersonInput>();
}

void KeyboardWalk::update() {
    ThirdPersonInput* in = input.get();
    if (!in) return;
    // A suppressed keyboard reads every key as up, so typing lets go like releasing the keys.
    if (!Keyboard::present()) {
        letGo();
        return;
    }
    if (Keyboard::wasPressedThisFrame(Key::Space)) in->jump = true;
    const bool fwd = held(Key::W, Key::Up);
    const bool back = held(Key::S, Key::Down);
    const bool right = held(Key::D, Key::Right);
    const bool left = held(Key::A, Key::Left);
    if (!(fwd || back || right || left)) {
        letGo();
        return;
    }
    const float k = held(Key::LeftShift, Key::RightShift) ? slowAmount : amount;
    const Vector2 v{k * ((right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f)), k * ((fwd ? 1.0f : 0.0f) - (back ? 1.0f : 0.0f))};
    in->move = v;
    last_ = v;
    wrote_ = true;
}

void KeyboardWalk::onDisable() { letGo(); }

void KeyboardWalk::letGo() {
    if (!wrote_) return;
    wrote_ = false;
    ThirdPersonInput* in = input.get();
    // Exact compare on purpose: anything else in the value was written by someone else since.
    if (in && in->move.x == last_.x && in->move.y == last_.y) in->move = Vector2{};
}

}  // namespace engine
