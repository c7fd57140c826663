#pragma once
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

// What a scripted "press", "down", "up" or "drag" does to a control. Buttons and touch sticks
// implement it; each returns false when it cannot take the action (not interactable, hidden).
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    // True when one of the control's bindings is "Class::Method".
    virtual bool scriptBoundTo(std::string_view /*method*/) const { return false; }
    virtual bool scriptPress() { return false; }
    virtual bool scriptDown() { return false; }
    virtual bool scriptUp() { return false; }
    virtual bool scriptDrag(Vector2 /*delta*/) { return false; }
};

}  // namespace engine
