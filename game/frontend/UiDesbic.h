#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ScriptTarget.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Pointer.h"

namespace engine::ui {
class RectTransform;
}

// The dive stick: a floating touch stick. A touch moves the stick base under the finger and asks for
// a dive (Eixo::desb); dragging places the knob, which Eixo reads as the dive direction; releasing
// ends the request, centres the knob and sends a base that wandered too far back home.
class UiDesbic : public engine::Behaviour, public engine::ui::PointerHandler, public engine::ScriptTarget {
public:
    engine::ui::RectTransform* base = nullptr;  // the stick base (Eixo's button 3)
    engine::ui::RectTransform* knob = nullptr;  // the knob (Eixo::joyDesb)
    float joystickRange = 100;

    void onPointerDown(const engine::ui::PointerData& e) override;
    void onDrag(const engine::ui::PointerData& e) override;
    void onPointerUp(const engine::ui::PointerData& e) override;

    // Scripts: down at the base, drag by screen pixels, up.
    bool scriptDown() override;
    bool scriptDrag(engine::Vector2 delta) override;
    bool scriptUp() override;

private:
    void place(engine::Vector2 screen);
    bool held_ = false;
    engine::Vector2 scriptPos_{};
};
