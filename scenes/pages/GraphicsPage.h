#pragma once
// The graphics settings page builder, shared by the start screen and the city.
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

class Grafico;
class Sombras;

namespace scenes::pages {

struct GraphicsPage {
    Grafico* grafico;
    Sombras* sombras;
};

// Adds Grafico and Sombras to `host` (both disabled: the menu enables them with the page) and the
// page's labels, buttons, scroll bar and Default confirmation to `page`. `shadowLists` are the seven
// scenery renderer lists Sombras switches (front, back, right, left, up, post lights, others); null
// where the scene has no scenery (the start screen). The sun light and the camera image effects,
// when the scene has them, are set on the returned Grafico by the caller (`sol`, `mobssao`,
// `mobpos`); left null they are skipped.
GraphicsPage buildGraphicsPage(engine::Scene& scene, engine::GameObject& host, engine::GameObject& page,
                               const std::array<std::vector<engine::Renderer*>, 7>* shadowLists);

}  // namespace scenes::pages
