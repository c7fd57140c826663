#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/NameHash.h"

namespace engine {

// An image effect on a camera. It only keeps parameters, by name (hashed once: nameHash("blur")),
// for the renderer to approximate and for tests to read. Unknown parameters read 0 / false.
// The well-known names have accessors so game code needs no string at all.
class PostEffect : public Component {
public:
    static constexpr std::uint32_t ColorGrade = nameHash("colorGradeAmount");
    static constexpr std::uint32_t Blur = nameHash("blur");
    static constexpr std::uint32_t Vignette = nameHash("vignette");
    static constexpr std::uint32_t LutStrength = nameHash("lutStrength");

    explicit PostEffect(std::string kind = "PostEffect") : kind_(std::move(kind)) {}

    void setFloat(std::uint32_t id, float v);
    void setFloat(std::string_view name, float v) { setFloat(nameHash(name), v); }
    float getFloat(std::uint32_t id) const;
    float getFloat(std::string_view name) const { return getFloat(nameHash(name)); }
    void setBool(std::uint32_t id, bool v) { setFloat(id, v ? 1.0f : 0.0f); }
    void setBool(std::string_view name, bool v) { setBool(nameHash(name), v); }
    bool getBool(std::uint32_t id) const { return getFloat(id) != 0.0f; }
    bool getBool(std::string_view name) const { return getBool(nameHash(name)); }
    bool hasParameter(std::uint32_t id) const;

    float colorGradeAmount() const { return getFloat(ColorGrade); }
    void setColorGradeAmount(float v) { setFloat(ColorGrade, v); }
    bool blur() const { return getBool(Blur); }
    void setBlur(bool on) { setBool(Blur, on); }
    bool vignette() const { return getBool(Vignette); }
    void setVignette(bool on) { setBool(Vignette, on); }
    float lutStrength() const { return getFloat(LutStrength); }
    void setLutStrength(float v) { setFloat(LutStrength, v); }

    // What the renderer should approximate ("PostEffect", "AmbientOcclusion", ...).
    const std::string& kind() const { return kind_; }

private:
    struct Param {
        std::uint32_t id;
        float value;
    };
    std::string kind_;
    std::vector<Param> params_;
};

// Screen-space ambient occlusion: intensity and radius, plus any named parameter.
class AmbientOcclusion : public PostEffect {
public:
    static constexpr std::uint32_t Intensity = nameHash("intensity");
    static constexpr std::uint32_t Radius = nameHash("radius");
    AmbientOcclusion() : PostEffect("AmbientOcclusion") {
        setFloat(Intensity, 1.0f);
        setFloat(Radius, 0.3f);
    }
    float intensity() const { return getFloat(Intensity); }
    void setIntensity(float v) { setFloat(Intensity, v); }
    float radius() const { return getFloat(Radius); }
    void setRadius(float v) { setFloat(Radius, v); }
};

}  // namespace engine
