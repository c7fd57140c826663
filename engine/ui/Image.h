#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// A sprite (by name) tinted by a colour, optionally filled in part (bars, radial timers).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left (Radial90: the corners BL, TL, TR, BR).
    Image() : Graphic(Kind::Image, true) {}
    std::string className() const override { return "Image"; }

    const Sprite& sprite() const { return sprite_; }
    void setSprite(const Sprite& s) { sprite_ = s; }

    float fillAmount() const { return fill_; }
    // Clamped to [0, 1]; NaN reads as 0.
    void setFillAmount(float f) { fill_ = f > 0 ? (f < 1 ? f : 1) : 0; }

    // Drawing hints for the renderer; the game reads only what it wrote.
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

private:
    Sprite sprite_;
    float fill_ = 1;
};

}  // namespace engine::ui
