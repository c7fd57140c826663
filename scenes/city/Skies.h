#pragma once
// The city's seven skies as the scene draws them (sky.cpp): the sky's colours, the sun's disc, the sun
// light's colour and the fog colour. The sprite table paints the sky button's picture of each from
// the same colours.
#include "engine/math/Color.h"

namespace scenes::city {

struct SkyLook {
    const char* name;
    engine::Color zenith, horizon, ground;
    engine::Color sun;    // the disc and its halo
    float sunSize, glow;  // the disc's radius in degrees, the halo's strength
    engine::Color light;  // the sun light
    engine::Color fog;
    float pictureSun;  // height of the sun in the button's picture, 0 at the horizon, 1 at the top
};

constexpr int kSkyCount = 7;
// Sky k of 1..7 (anything else gives the first).
const SkyLook& skyLook(int k);

}  // namespace scenes::city
