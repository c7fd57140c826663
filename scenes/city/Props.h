#pragma once
// The small behaviours that effect and prop objects carry: the self-removing hit sound, the falling
// piece that leaves its landing effect, the drift of puffs and the money pick-up.
#include <string>

#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

// Gives an effect object the hit sound of `kind` (1 a light knock, 2 a crack, 3 the single tick),
// which removes the object once the sound is over.
void hitSound(engine::GameObject& g, int kind);

// A torn piece that falls as a small body: on the ground, a building, scenery or a hazard it leaves a
// puff of dust, in water a splash with its sound, and it goes 0.1 s after its first contact.
engine::Template fallingPiece(const std::string& name, const engine::Vector3& size, const engine::Color& colour);

// A puff that drifts at `drift` (units per second) and fades after `life` seconds.
engine::Template driftingPuff(const std::string& name, engine::PrimitiveMesh m, const engine::Vector3& scale,
                              const engine::Color& colour, float life, const engine::Vector3& drift);

// A coin that pays 1 to the player's reach and goes.
engine::GameObject& coin(engine::Scene& s, const std::string& name, engine::GameObject* parent, const engine::Vector3& at);

}  // namespace scenes::city
