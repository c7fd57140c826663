/*
 * Sets and restores three groups of program-wide values: the scene's look, the quality settings
 * and the window size. A quality level is clamped, looked up in an editable preset table and
 * copied over the live settings, which setters may then change one by one until another level is
 * applied. A window size arrives either as a game request, which bumps a stamp, or as a report of
 * the real size, which leaves the stamp alone.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {

// These values repeat the initializers in the header, so a default changed in one place must
// change in the other.
void RenderSettings::reset() {
    sky_.clear();
    skyPreset_ = 0;
    skyMaterial_.reset();
    fog_ = false;
    fogColour_ = {0.5f, 0.5f, 0.5f, 1.0f};
    fogDensity_ = 0.01f;
    fogMode_ = FogMode::ExponentialSquared;
    fogStart_ = 0.0f;
    fogEnd_ = 300.0f;
    ambient_ = {0.2f, 0.2f, 0.2f, 1.0f};
}

// ---------------------------------------------------------------------------------------------

namespace {

// Built-in level bundles; shadow distances follow the graphics page's "scene shadows on" column.
constexpr QualitySettings::Preset builtInPresets[QualitySettings::levelCount] = {
    {0, ShadowQuality::Disable, 2.0f, ShadowResolution::Low, 220.0f, 0.02f},
    {0, ShadowQuality::HardOnly, 24.0f, ShadowResolution::Low, 320.0f, 0.012f},
    {2, ShadowQuality::HardOnly, 32.0f, ShadowResolution::Medium, 480.0f, 0.007f},
    {2, ShadowQuality::All, 64.0f, ShadowResolution::High, 700.0f, 0.004f},
    {4, ShadowQuality::All, 128.0f, ShadowResolution::High, 1000.0f, 0.002f},
    {8, ShadowQuality::All, 128.0f, ShadowResolution::VeryHigh, 1500.0f, 0.0f},
};

// The editable copy that levels are applied from; the built-ins stay constant so reset can restore
// them.
QualitySettings::Preset presets[QualitySettings::levelCount] = {
    builtInPresets[0], builtInPresets[1], builtInPresets[2],
    builtInPresets[3], builtInPresets[4], builtInPresets[5],
};

int clampLevel(int level) { return std::clamp(level, 0, QualitySettings::levelCount - 1); }

int allowedSamples(int samples) {
    if (samples >= 8) return 8;
    if (samples >= 4) return 4;
    if (samples >= 2) return 2;
    return 0;
}

}  // namespace

void QualitySettings::setQualityLevel(int level) {
    level = clampLevel(level);
    // Compared after clamping, so asking for 9 while at level 5 is also a no-op.
    if (level == level_) return;
    apply(level);
}

void QualitySettings::apply(int level) {
    level_ = level;
    const Preset& p = presets[level];
    aa_ = allowedSamples(p.antiAliasing);
    shadows_ = p.shadows;
    shadowDistance_ = p.shadowDistance;
    shadowRes_ = p.shadowResolution;
    drawDistance_ = p.drawDistance;
    detail_ = p.detail;
    ++applied_;
}

const char* QualitySettings::levelName(int level) {
    static const char* const names[levelCount] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return names[clampLevel(level)];
}

QualitySettings::Preset QualitySettings::levelPreset(int level) { return presets[clampLevel(level)]; }

// Edits only the table. New values for the current level reach the live settings once another
// level has been applied and this one is chosen again.
void QualitySettings::setLevelPreset(int level, const Preset& p) { presets[clampLevel(level)] = p; }

void QualitySettings::setAntiAliasing(int samples) { aa_ = allowedSamples(samples); }

void QualitySettings::reset() {
    // The built-ins go back first because apply reads the table, and the counter is zeroed last
    // because apply increments it.
    std::copy(std::begin(builtInPresets), std::end(builtInPresets), std::begin(presets));
    apply(3);
    applied_ = 0;
}

// ---------------------------------------------------------------------------------------------

bool Screen::setResolution(int w, int h, bool fullScreen) {
    if (w <= 0 || h <= 0) return false;
    if (w == width_ && h == height_ && fullScreen == fullScreen_) return false;
    width_ = w;
    height_ = h;
    fullScreen_ = fullScreen;
    ++stamp_;
    return true;
}

void Screen::setWindowSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    width_ = w;
    height_ = h;
}

void Screen::reset() {
    width_ = 1280;
    height_ = 720;
    fullScreen_ = false;
    stamp_ = 0;
}

}  // namespace engine
