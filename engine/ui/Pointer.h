#pragma once
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}

namespace engine::ui {

// One pointer event as a receiver sees it. Positions are window pixels, origin bottom left.
struct PointerData {
    int pointerId = 0;
    Vector2 position{};       // where the pointer is now
    Vector2 delta{};          // movement since the previous event of this pointer (zero on down)
    Vector2 pressPosition{};  // where it went down
    // The camera of the press; always null, since every canvas is a screen overlay. Kept so that
    // screen-to-rectangle conversions can be written with the camera the press reports.
    const Camera* pressEventCamera = nullptr;
    // On up: the pointer is over the receiver that took the down (the top-most hit there is it).
    bool overReceiver = false;
    // On up: the up was forced because the receiver was hidden, or all pointers were cancelled.
    bool cancelled = false;
};

// A component that takes pointer events implements this (buttons, sliders, the game's touch sticks).
// The top-most raycast target under the press finds its receiver on its own object or the nearest
// ancestor with an active and enabled handler; that receiver then gets every drag and the up of this
// pointer, wherever the pointer goes.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerData&) {}
    virtual void onDrag(const PointerData&) {}
    virtual void onPointerUp(const PointerData&) {}
};

}  // namespace engine::ui
