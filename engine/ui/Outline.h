#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

class Graphic;

// An outline drawn around the graphic of the same object (the renderer reads it through
// Graphic::outline()).
class Outline : public Component {
public:
    std::string className() const override { return "Outline"; }
    Graphic* graphic() const;

    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};  // canvas units
    bool useGraphicAlpha = true;

protected:
    void onAttach() override;
    void onDetach() override;
};

}  // namespace engine::ui
