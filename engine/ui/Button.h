#pragma once
#include "engine/core/ScriptTarget.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// A push button. onPress runs on the pointer's down and onRelease on its up (hold buttons such as
// the drive pedals bind those); onClick runs when the up lands on this same button and the button
// was interactable for both. A button hidden while held gets its up at once (onRelease, no click).
// Bind with UI_BIND(button.onClick, menu, Menu, PauseOn).
class Button : public Selectable, public ScriptTarget {
public:
    std::string className() const override { return "Button"; }
    // "[click=A::x click=B::y press=C::z release=C::w]"; nothing when there are no bindings.
    void describe(std::string& out) const override;

    UiEvent onClick;
    UiEvent onPress;
    UiEvent onRelease;

    // Held by a pointer right now (down seen, up not yet).
    bool pressed() const { return heldBy_ >= 0 || scriptHeld_; }

    void onPointerDown(const PointerData& e) override;
    void onPointerUp(const PointerData& e) override;

    // Scripts and tests: press = a click, down/up = press/release. Each needs the button active and
    // enabled; press and down also need it interactable.
    bool scriptBoundTo(std::string_view method) const override;
    bool scriptPress() override;
    bool scriptDown() override;
    bool scriptUp() override;

private:
    int heldBy_ = -1;             // pointer id holding it
    bool pressedInteractable_ = false;
    bool scriptHeld_ = false;
};

}  // namespace engine::ui
