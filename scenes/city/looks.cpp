// The city's look: the materials of the layout's pieces (facades with windows and roofs in a few
// palettes by the block's style, wooden works buildings, roads with their markings, pavements,
// plazas, grass, sand, boards, water), its trees' bark and leaves, and the air (fog, ambient, sun).
// The layout tables say what a piece is; this file says how it looks.
#include <array>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "scenes/city/CityParts.h"

using engine::MaterialRef;

namespace scenes::city {

namespace {

// Storeys are 3.2 m and window bays 3.5 m; the rows of windows start at the street.
constexpr float kStorey = 3.2f, kBay = 3.5f;

struct Palette {
    Color wall, roof;
};
constexpr std::array<Palette, 7> kPalettes{{
    {{0.95f, 0.9f, 0.78f, 1}, {0.72f, 0.38f, 0.28f, 1}},   // cream, terracotta roof
    {{0.7f, 0.82f, 0.93f, 1}, {0.5f, 0.5f, 0.53f, 1}},     // pale blue
    {{0.98f, 0.87f, 0.55f, 1}, {0.62f, 0.34f, 0.24f, 1}},  // yellow
    {{0.95f, 0.7f, 0.6f, 1}, {0.45f, 0.45f, 0.48f, 1}},    // salmon
    {{0.96f, 0.96f, 0.94f, 1}, {0.56f, 0.56f, 0.6f, 1}},   // white
    {{0.72f, 0.9f, 0.78f, 1}, {0.66f, 0.4f, 0.3f, 1}},     // mint
    {{0.62f, 0.44f, 0.3f, 1}, {0.4f, 0.28f, 0.2f, 1}},     // wood
}};
constexpr std::size_t kWood = 6;

MaterialRef surface(const char* name, const char* texture, engine::UvMode mode, const Vector2& perMetre) {
    MaterialRef m = material(name, Color::white());
    m->setMainTexture(texture);
    m->setUvMode(mode);
    m->setMainTextureScale(perMetre);
    return m;
}

const MaterialRef& facade(std::size_t style) {
    static std::array<MaterialRef, kPalettes.size()> made{};
    MaterialRef& m = made[style % made.size()];
    if (!m) {
        const Palette& p = kPalettes[style % kPalettes.size()];
        m = material("Facade" + std::to_string(style), p.wall);
        m->setMainTexture("city facade");
        m->setUvMode(engine::UvMode::World);
        m->setMainTextureScale({1 / kBay, 1 / kStorey});
        m->setMainTextureOffset({0, -kGround / kStorey});
        m->setTopTint(Color{p.roof.r / p.wall.r, p.roof.g / p.wall.g, p.roof.b / p.wall.b, 1});
    }
    return m;
}

}  // namespace

MaterialRef facadeMaterial(int style) {
    // The layout's styles: 0..5 ordinary facades, 6 the white landmarks, 7 works buildings in wood.
    static constexpr std::array<std::size_t, kBuildingStyles> kPaletteOf{0, 1, 2, 3, 5, 4, 4, kWood};
    const int st = style >= 0 && style < kBuildingStyles ? style : 0;
    return facade(kPaletteOf[static_cast<std::size_t>(st)]);
}

MaterialRef surfaceMaterial(SurfaceKind k) {
    static const MaterialRef pavement = surface("Pavement", "city pavement", engine::UvMode::World, {0.5f, 0.5f});
    static const MaterialRef plaza = [] {
        MaterialRef m = surface("Plaza", "city pavement", engine::UvMode::World, {0.33f, 0.33f});
        m->setColor(Color{1.0f, 0.96f, 0.88f, 1});
        return m;
    }();
    static const MaterialRef grass = surface("Grass", "city grass", engine::UvMode::World, {0.25f, 0.25f});
    static const MaterialRef pitch = [] {
        MaterialRef m = surface("Pitch", "city grass", engine::UvMode::World, {0.5f, 0.5f});
        m->setColor(Color{0.85f, 1.0f, 0.85f, 1});
        return m;
    }();
    static const MaterialRef parking = material("Parking", Color{0.3f, 0.3f, 0.32f, 1});
    static const MaterialRef boards = [] {
        MaterialRef m = surface("Boardwalk", "city bark", engine::UvMode::World, {0.25f, 1.5f});
        m->setColor(Color{1.3f, 1.25f, 1.15f, 1});
        return m;
    }();
    static const MaterialRef sand = surface("Sand", "city sand", engine::UvMode::World, {0.25f, 0.25f});
    static const MaterialRef water = surface("Water", "city water", engine::UvMode::World, {1 / 8.0f, 1 / 8.0f});
    switch (k) {
        case SurfaceKind::Pavement: return pavement;
        case SurfaceKind::Plaza: return plaza;
        case SurfaceKind::Park: return grass;
        case SurfaceKind::Pitch: return pitch;
        case SurfaceKind::Parking: return parking;
        case SurfaceKind::Boardwalk: return boards;
        case SurfaceKind::Beach:
        case SurfaceKind::Sand: return sand;
        case SurfaceKind::Sea:
        case SurfaceKind::Canal:
        case SurfaceKind::Pond: return water;
    }
    return pavement;
}

MaterialRef roadMaterial() {
    static const MaterialRef road = surface("Road", "city road", engine::UvMode::Strip, {1, 1 / 6.0f});
    return road;
}

MaterialRef asphaltMaterial() {
    static const MaterialRef asphalt = material("Asphalt", Color{0.3f, 0.3f, 0.32f, 1});
    return asphalt;
}

MaterialRef barkMaterial() {
    static const MaterialRef bark = surface("Bark", "city bark", engine::UvMode::World, {1, 1});
    return bark;
}

MaterialRef leavesMaterial() {
    static const MaterialRef leaves = surface("Leaves", "city leaves", engine::UvMode::World, {0.5f, 0.5f});
    return leaves;
}

void cityAir(GameObject& sun) {
    // A clear day: the haze is the sky's horizon colour and hides the far edge of the draw distance.
    engine::RenderSettings::setFogColor(Color{0.72f, 0.83f, 0.95f, 1});
    engine::RenderSettings::setFogMode(engine::FogMode::ExponentialSquared);
    engine::RenderSettings::setFogDensity(0.0032f);
    engine::RenderSettings::setAmbientLight(Color{0.42f, 0.45f, 0.52f, 1});
    if (auto* l = sun.getComponent<engine::Light>()) {
        l->setColor(Color{1.0f, 0.95f, 0.85f, 1});
        l->setIntensity(0.95f);
    }
}

}  // namespace scenes::city
