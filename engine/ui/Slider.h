#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

// A value in [minValue, maxValue] set by dragging across the slider's rectangle. Writing the value
// clamps it (and rounds it with wholeNumbers); onValueChanged runs when it actually changed.
// The fill and handle rectangles, if set, are placed to show the value.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    std::string className() const override { return "Slider"; }

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool w);

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0..1 along the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect;    // anchorMax along the axis follows the value
    Handle<RectTransform> handleRect;  // both anchors along the axis follow the value
    UiEventT<float> onValueChanged;

    void onPointerDown(const PointerData& e) override;
    void onDrag(const PointerData& e) override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void setFromPointer(Vector2 screen);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace engine::ui
