#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// A shared rendering asset. Renderers hold materials by reference (shared_ptr): changing a material
// changes every renderer that uses it. A renderer that must not share gets its own material from the
// scene builder (Material::create or clone()).
class Material {
public:
    Material(std::string name, const Color& colour) : name_(std::move(name)), colour_(colour) {}

    static std::shared_ptr<Material> create(std::string name, const Color& colour = Color::white()) {
        return std::make_shared<Material>(std::move(name), colour);
    }
    // A fresh copy with the same values, named "<name> (Instance)".
    std::shared_ptr<Material> clone() const {
        auto m = std::make_shared<Material>(*this);
        m->name_ += " (Instance)";
        return m;
    }

    const std::string& name() const { return name_; }
    // Main colour; alpha blends.
    const Color& color() const { return colour_; }
    void setColor(const Color& c) { colour_ = c; }
    // Main texture: a named texture the renderer generates ("" = none).
    const std::string& mainTexture() const { return texture_; }
    void setMainTexture(std::string t) { texture_ = std::move(t); }
    const Vector2& mainTextureOffset() const { return offset_; }
    void setMainTextureOffset(const Vector2& o) { offset_ = o; }
    const Vector2& mainTextureScale() const { return scale_; }
    void setMainTextureScale(const Vector2& s) { scale_ = s; }

    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

private:
    std::string name_;
    Color colour_;
    std::string texture_;
    Vector2 offset_{0, 0};
    Vector2 scale_{1, 1};
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
