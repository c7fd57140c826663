/*
 * Swaps the running scene for `target` as soon as it starts.
 */
#include "game/frontend/SceneHop.h"

#include "engine/core/Scene.h"

void SceneHop::start() { engine::SceneManager::loadScene(target); }
