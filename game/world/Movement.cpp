/*
 * Scales the drift by frame time, so speed ignores frame rate.
 */
#include "game/world/Movement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void Movement::update() { transform().translate(movementVector * engine::Time::deltaTime(), engine::Space::World); }
