#pragma once
// The one car model of the city (vehicles.cpp): the player's car, the clone car, the parked map cars
// and the traffic are all built from it. Internal to the city builder.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"

namespace scenes::city {

// What a car looks like: three paints (0 the body, 1 the cabin's roof and pillars, 2 the bonnet and
// the boot lid), the plate and the glass. The paints and the plate are white materials whose main
// texture carries the colour, so a car's look is the four textures and can be copied to another car.
struct CarLook {
    std::array<engine::MaterialRef, 3> paint{};
    engine::MaterialRef plate;
    engine::MaterialRef glass;
};

// A look of fresh materials named after `name`: paints of the colour word `colour` ("blue", "red",
// ...), two-tone with `trim` on the cabin, and a plate with its own pattern.
CarLook carLook(const std::string& name, const char* colour, const char* trim);
// The texture of a paint of a colour word, shaded from dark below to the colour above.
std::string paintTexture(const char* colour);

struct CarParts {
    engine::GameObject* chassis = nullptr;
    engine::GameObject* body = nullptr;      // the visible body (its renderer)
    engine::GameObject* windshield = nullptr;
    engine::GameObject* shadow = nullptr;    // the dark patch on the ground under the car
    engine::GameObject* steerL = nullptr;    // the steered front-wheel bases
    engine::GameObject* steerR = nullptr;
    engine::GameObject* frontSpin = nullptr;
    engine::GameObject* rearL = nullptr;
    engine::GameObject* rearR = nullptr;
    engine::GameObject* seat = nullptr;
    engine::GameObject* exhaust = nullptr;
    std::vector<engine::GameObject*> tyres;
};

// The car under `root`, whose origin is the car's middle 0.75 above the ground, forward +z: a body
// with a cabin, glass, plates, head and tail lights, and four wheels (the front two on steered
// bases). Its parts are named `prefix` + part ("CarBody", "CarWindshield" for the prefix "Car"). The
// player's car alone lights the road ahead with a lamp.
CarParts carModel(engine::Scene& s, engine::GameObject& root, const std::string& prefix, const CarLook& look, bool lamp);

}  // namespace scenes::city
