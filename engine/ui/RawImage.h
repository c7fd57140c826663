#pragma once
#include "engine/core/Tag.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A named texture drawn over the rectangle (the map view, a render of the kite).
class RawImage : public Graphic {
public:
    RawImage() : Graphic(Kind::RawImage, true) {}
    std::string className() const override { return "RawImage"; }

    const Tag& texture() const { return texture_; }
    void setTexture(const Tag& t) { texture_ = t; }
    // The part of the texture shown, in texture units (0..1).
    float uvX = 0, uvY = 0, uvWidth = 1, uvHeight = 1;

private:
    Tag texture_;
};

}  // namespace engine::ui
