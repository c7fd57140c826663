#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// How a static renderer's texture is laid on it (renderers that move always use the mesh's own
// coordinates). World: in metres of the world on every face, times the texture scale (a facade's
// windows keep their size on any building). Strip: for road-like boxes, once across the top face's
// short side and along its long side in metres times the scale's y (a centre line stays centred).
enum class UvMode { Mesh, World, Strip };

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

    UvMode uvMode() const { return uvMode_; }
    void setUvMode(UvMode m) { uvMode_ = m; }
    // Colour of the top faces of a static box (a roof, a kerb), multiplied by the colour; white keeps
    // the colour.
    const Color& topTint() const { return topTint_; }
    void setTopTint(const Color& c) { topTint_ = c; }

    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

private:
    std::string name_;
    Color colour_;
    std::string texture_;
    Vector2 offset_{0, 0};
    Vector2 scale_{1, 1};
    UvMode uvMode_ = UvMode::Mesh;
    Color topTint_ = Color::white();
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
