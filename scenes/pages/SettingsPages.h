#pragma once
// The gameplay, controls and sound settings page builders, shared by the start screen and the city.
// Each adds its page component to `host` (disabled: the menu that shows the page switches it) and the
// page's rows of caption, value and step buttons to `page`. The callers add what belongs to their
// menu: the click sound, the menu slot, the back button's extra binding.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class Controle;
class GamePlay;
class Som;

namespace scenes::pages {

GamePlay& buildGameplayPage(engine::Scene& scene, engine::GameObject& host, engine::GameObject& page);
Controle& buildControlsPage(engine::Scene& scene, engine::GameObject& host, engine::GameObject& page);
Som& buildSoundPage(engine::Scene& scene, engine::GameObject& host, engine::GameObject& page);

}  // namespace scenes::pages
