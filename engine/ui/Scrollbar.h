#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

// A scroll position 0..1 with a handle of relative size 0..1. Dragging moves the value by the
// pointer's travel along the bar (the handle follows the finger); writing it clamps.
class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    std::string className() const override { return "Scrollbar"; }

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);

    // The user may drag it (false: only code moves it).
    bool draggable = true;
    Direction direction = Direction::BottomToTop;
    Handle<RectTransform> handleRect;
    UiEventT<float> onValueChanged;

    void onDrag(const PointerData& e) override;

private:
    void set(float v, bool notify);
    void updateVisuals();
    float value_ = 0, size_ = 0.2f;
};

}  // namespace engine::ui
