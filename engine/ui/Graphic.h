#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine::ui {

class Canvas;
class Outline;
class RectTransform;

// Something the renderer draws in a rectangle: an image, a raw image or a text. A graphic with
// raycastTarget set, enabled and active, catches pointer presses over its rectangle (whatever its
// alpha, so an invisible image makes a touch area). One graphic per object.
class Graphic : public Component {
public:
    enum class Kind { Image, RawImage, Text };
    Kind kind() const { return kind_; }

    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool r) { raycastTarget_ = r; }

    RectTransform& rectTransform() const { return *rt_; }
    // The outline effect on the same object, if any.
    Outline* outline() const { return outline_; }
    Canvas* canvas() const;

protected:
    Graphic(Kind k, bool raycastTarget) : kind_(k), raycastTarget_(raycastTarget) {}
    void onAttach() override;
    void onDetach() override;

private:
    friend class Outline;
    Kind kind_;
    Color color_ = Color::white();
    bool raycastTarget_;
    RectTransform* rt_ = nullptr;
    Outline* outline_ = nullptr;
};

}  // namespace engine::ui
