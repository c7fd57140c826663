#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Pointer.h"

namespace engine::ui {

class Graphic;

// Base of the controls: an interactable flag on top of enabled, and pointer handling.
// The control's raycast area is the graphic on its object or on a child (the press bubbles up).
class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool i) { interactable_ = i; }
    // Interactable, enabled and active: what a press needs.
    bool canInteract() const { return interactable_ && isActiveAndEnabled(); }

    // The graphic a renderer may tint for the control's state (optional, scene data).
    Handle<Graphic> targetGraphic;

protected:
    void onAttach() override;

private:
    bool interactable_ = true;
};

}  // namespace engine::ui
