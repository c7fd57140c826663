#pragma once
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class RenderModule;

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light: state only; the window backend lights the scene from the enabled lights on active objects.
// A directional light shines along its object's forward axis.
class Light : public Component {
public:
    explicit Light(LightType type = LightType::Directional) : type_(type) {}

    LightType type() const { return type_; }
    void setType(LightType t) { type_ = t; }
    const Color& color() const { return colour_; }
    void setColor(const Color& c) { colour_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i < 0 ? 0 : i; }
    float range() const { return range_; }
    void setRange(float r) { range_ = r < 0 ? 0 : r; }
    float spotAngle() const { return spotAngle_; }
    void setSpotAngle(float a) { spotAngle_ = a; }
    LightShadows shadows() const { return shadows_; }
    void setShadows(LightShadows s) { shadows_ = s; }

protected:
    void onAttach() override;
    void onDetach() override;

private:
    friend class RenderModule;
    LightType type_;
    Color colour_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    LightShadows shadows_ = LightShadows::None;
    RenderModule* module_ = nullptr;
};

}  // namespace engine
