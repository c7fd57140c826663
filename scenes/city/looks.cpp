// The city's look: the materials of the layout's blocks (facades with windows and roofs in a few
// palettes, wooden houses, roads with their markings, pavements, water, sand), its trees, and the
// air (fog, ambient, sun). The layout tables say what a block is; this file says how it looks.
#include <array>
#include <cstring>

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

bool is(const char* tag, const char* what) { return tag && std::strcmp(tag, what) == 0; }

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

void dressBlock(engine::Scene& s, GameObject& g, const Block& b, int index) {
    auto* r = g.getComponent<engine::Renderer>();
    if (!r) return;
    r->setStatic(true);
    static const MaterialRef road = surface("Road", "city road", engine::UvMode::Strip, {1, 1 / 6.0f});
    static const MaterialRef pavement = surface("Pavement", "city pavement", engine::UvMode::World, {0.5f, 0.5f});
    static const MaterialRef water = surface("Water", "city water", engine::UvMode::World, {1 / 8.0f, 1 / 8.0f});
    static const MaterialRef sand = surface("Sand", "city sand", engine::UvMode::World, {0.25f, 0.25f});
    static const MaterialRef bark = surface("Bark", "city bark", engine::UvMode::World, {1, 1});
    static const MaterialRef leaves = surface("Leaves", "city leaves", engine::UvMode::World, {0.5f, 0.5f});
    const bool flat = b.size.y < 1.0f;
    const std::size_t style = static_cast<std::size_t>(index) * 7u % (kPalettes.size() - 1);
    if (is(b.tag, "Agua")) {
        r->setMaterial(water);
    } else if (is(b.tag, "Areia")) {
        r->setMaterial(sand);
    } else if (is(b.tag, "Chao")) {
        r->setMaterial(flat && std::max(b.size.x, b.size.z) > 3 * std::min(b.size.x, b.size.z) ? road : pavement);
    } else if (is(b.tag, "Concreto") && flat) {
        r->setMaterial(pavement);
    } else if (is(b.tag, "Madeira")) {
        r->setMaterial(facade(kWood));
    } else if (is(b.tag, "Cenario")) {
        // A tree: the block is its trunk's collider; a trunk and a round crown show instead.
        r->setEnabled(false);
        GameObject* parent = g.transform().parent() ? &g.transform().parent()->gameObject() : nullptr;
        const float h = b.size.y, w = std::max(b.size.x, b.size.z);
        const float bottom = b.center.y - h * 0.5f;
        GameObject& trunk = box(s, g.name() + "Trunk", parent, {b.center.x, bottom + h * 0.25f, b.center.z}, {w * 0.18f, h * 0.5f, w * 0.18f},
                                Color::white());
        trunk.getComponent<engine::Renderer>()->setMaterial(bark);
        trunk.getComponent<engine::Renderer>()->setStatic(true);
        GameObject& crown = mesh(s, g.name() + "Crown", parent, engine::PrimitiveMesh::Sphere, {b.center.x, bottom + h * 0.68f, b.center.z},
                                 {w * 1.5f, h * 0.7f, w * 1.5f}, Color::white());
        crown.getComponent<engine::Renderer>()->setMaterial(leaves);
        crown.getComponent<engine::Renderer>()->setStatic(true);
    } else {
        r->setMaterial(facade(style));
    }
}

void dressGround(GameObject& ground) {
    auto* r = ground.getComponent<engine::Renderer>();
    if (!r) return;
    r->setStatic(true);
    r->setMaterial(surface("Grass", "city grass", engine::UvMode::World, {0.25f, 0.25f}));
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
