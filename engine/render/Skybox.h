#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {

// A sky: what a camera that clears to the skybox shows where nothing else is drawn. A gradient from
// the horizon colour up to the zenith and down to the ground colour below the horizon, with the sun's
// disc and a halo around it toward the scene's sun light. Shared by reference, like a material; the
// scene's sky is RenderSettings::skyboxMaterial().
struct SkyboxMaterial {
    std::string name;
    Color zenith{0.18f, 0.42f, 0.85f, 1};
    Color horizon{0.7f, 0.83f, 0.96f, 1};
    Color ground{0.36f, 0.35f, 0.33f, 1};
    Color sun{1, 0.9f, 0.7f, 1};  // the disc and its halo
    float sunSize = 1.2f;         // the disc's angular radius, degrees (0: no disc)
    float glow = 0.25f;           // strength of the halo
};

using SkyboxRef = std::shared_ptr<const SkyboxMaterial>;

}  // namespace engine
