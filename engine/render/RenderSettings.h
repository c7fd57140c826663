#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/render/Skybox.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide look: sky, fog and flat ambient. Program-wide statics; fog, sky and ambient go back to
// their defaults when a scene is unloaded (the next scene's builder sets its own).
struct RenderSettings {
    // The sky: a preset name ("" = the default gradient) and/or a preset number the backend maps.
    static const std::string& skybox() { return sky_; }
    static void setSkybox(std::string name) { sky_ = std::move(name); }
    static int skyboxPreset() { return skyPreset_; }
    static void setSkyboxPreset(int p) { skyPreset_ = p; }
    // A sky material of the scene's own; while one is set it is drawn instead of the name and preset.
    static const SkyboxRef& skyboxMaterial() { return skyMaterial_; }
    static void setSkyboxMaterial(SkyboxRef m) { skyMaterial_ = std::move(m); }

    static bool fog() { return fog_; }
    static void setFog(bool on) { fog_ = on; }
    static const Color& fogColor() { return fogColour_; }
    static void setFogColor(const Color& c) { fogColour_ = c; }
    static float fogDensity() { return fogDensity_; }
    static void setFogDensity(float d) { fogDensity_ = d < 0 ? 0 : d; }
    static FogMode fogMode() { return fogMode_; }
    static void setFogMode(FogMode m) { fogMode_ = m; }
    static float fogStartDistance() { return fogStart_; }
    static float fogEndDistance() { return fogEnd_; }
    static void setFogDistances(float start, float end) { fogStart_ = start; fogEnd_ = end; }

    static const Color& ambientLight() { return ambient_; }
    static void setAmbientLight(const Color& c) { ambient_ = c; }

    static void reset();

private:
    static inline std::string sky_;
    static inline int skyPreset_ = 0;
    static inline SkyboxRef skyMaterial_;
    static inline bool fog_ = false;
    static inline Color fogColour_{0.5f, 0.5f, 0.5f, 1.0f};
    static inline float fogDensity_ = 0.01f;
    static inline FogMode fogMode_ = FogMode::ExponentialSquared;
    static inline float fogStart_ = 0.0f;
    static inline float fogEnd_ = 300.0f;
    static inline Color ambient_{0.2f, 0.2f, 0.2f, 1.0f};
};

enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High, VeryHigh };

// Quality levels 0..5 ("Very Low" .. "Ultra"). Each level bundles anti-aliasing, shadow settings, the
// draw distance (nothing farther is drawn, whatever the camera's far plane) and the detail: the
// smallest angular size, radius over distance, at which a small object is still drawn (project
// configuration, replaceable with setLevelPreset). Applying a level resets those settings to
// the level's values; setting the level it already has does nothing, so a page that re-applies its
// level every frame keeps the values it set after the level.
struct QualitySettings {
    struct Preset {
        int antiAliasing;
        ShadowQuality shadows;
        float shadowDistance;
        ShadowResolution shadowResolution;
        float drawDistance;
        float detail;
    };
    static constexpr int levelCount = 6;

    static int getQualityLevel() { return level_; }
    // Clamped to 0..5; a no-op when unchanged.
    static void setQualityLevel(int level);
    static const char* levelName(int level);
    static Preset levelPreset(int level);
    static void setLevelPreset(int level, const Preset& p);

    // MSAA sample count, kept to 0, 2, 4 or 8 (other values go down to the next allowed one).
    static int antiAliasing() { return aa_; }
    static void setAntiAliasing(int samples);
    static ShadowQuality shadows() { return shadows_; }
    static void setShadows(ShadowQuality s) { shadows_ = s; }
    static float shadowDistance() { return shadowDistance_; }
    static void setShadowDistance(float d) { shadowDistance_ = d < 0 ? 0 : d; }
    static ShadowResolution shadowResolution() { return shadowRes_; }
    static void setShadowResolution(ShadowResolution r) { shadowRes_ = r; }
    static float drawDistance() { return drawDistance_; }
    static void setDrawDistance(float d) { drawDistance_ = d < 1 ? 1 : d; }
    static float detail() { return detail_; }
    static void setDetail(float d) { detail_ = d < 0 ? 0 : d; }

    // Number of times a level was actually applied (tests, and the backend to notice a change).
    static std::uint64_t applyCount() { return applied_; }
    // Program-start values (level 3 applied, built-in presets).
    static void reset();

private:
    static void apply(int level);
    static inline int level_ = 3;
    static inline int aa_ = 2;
    static inline ShadowQuality shadows_ = ShadowQuality::All;
    static inline float shadowDistance_ = 64.0f;
    static inline ShadowResolution shadowRes_ = ShadowResolution::High;
    static inline float drawDistance_ = 700.0f;
    static inline float detail_ = 0.004f;
    static inline std::uint64_t applied_ = 0;
};

// The window's size in pixels. setResolution is what the game asks for; the window backend applies it
// and reports the real size through setWindowSize. Headless, the request is the size.
struct Screen {
    static int width() { return width_; }
    static int height() { return height_; }
    static bool fullScreen() { return fullScreen_; }
    // Refused (false) for w <= 0 or h <= 0; a no-op (false) when nothing changes; true when applied.
    static bool setResolution(int w, int h, bool fullScreen = true);
    // Bumped by every accepted setResolution: the backend applies requests whose stamp it has not seen.
    static std::uint64_t requestStamp() { return stamp_; }
    // Backend only: the real drawable size (a resize by the user). Sizes <= 0 are ignored.
    static void setWindowSize(int w, int h);
    static void setFullScreenState(bool f) { fullScreen_ = f; }
    // 1280 x 720 windowed.
    static void reset();

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool fullScreen_ = false;
    static inline std::uint64_t stamp_ = 0;
};

}  // namespace engine
