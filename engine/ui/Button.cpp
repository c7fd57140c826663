/*
 * Turns pointer and script input into press, release and click events. One pointer at a time holds
 * the button, and only that pointer's up releases it; script holds are tracked apart from pointer
 * holds.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

namespace {
// The caller's flag is shared by all three event lists, so the bracket opens once, before the
// first binding found.
void describeEvent(const UiEvent& e, const char* kind, std::string& out, bool& first) {
    for (const auto& b : e.bindings()) {
        out += first ? "[" : " ";
        first = false;
        out += kind;
        out += '=';
        out += b.name;
    }
}
}  // namespace

void Button::describe(std::string& out) const {
    bool first = true;
    describeEvent(onClick, "click", out, first);
    describeEvent(onPress, "press", out, first);
    describeEvent(onRelease, "release", out, first);
    if (!first) out += ']';
}

void Button::onPointerDown(const PointerData& e) {
    if (heldBy_ >= 0) return;  // a second finger on a held button does nothing
    if (!canInteract()) return;
    heldBy_ = e.pointerId;
    pressedInteractable_ = true;
    onPress.invoke();
}

void Button::onPointerUp(const PointerData& e) {
    if (e.pointerId != heldBy_) return;
    // Cleared before the events run, so handlers no longer see this pointer as holding the button.
    heldBy_ = -1;
    if (!pressedInteractable_) return;
    pressedInteractable_ = false;
    // The release always follows a press, so a hold button hidden mid-press lets go.
    onRelease.invoke();
    // Interactability is read after the release handlers, so one that disables the button also
    // prevents the click.
    if (e.overReceiver && !e.cancelled && canInteract()) onClick.invoke();
}

bool Button::scriptBoundTo(std::string_view method) const {
    return onClick.boundTo(method) || onPress.boundTo(method) || onRelease.boundTo(method);
}

// Runs the click handlers alone, without press or release.
bool Button::scriptPress() {
    if (!canInteract()) return false;
    onClick.invoke();
    return true;
}

bool Button::scriptDown() {
    if (!canInteract()) return false;
    scriptHeld_ = true;
    onPress.invoke();
    return true;
}

bool Button::scriptUp() {
    // Interactability is not required, so a button disabled during a script hold can still be let
    // go.
    if (!isActiveAndEnabled()) return false;
    scriptHeld_ = false;
    onRelease.invoke();
    return true;
}

}  // namespace engine::ui
