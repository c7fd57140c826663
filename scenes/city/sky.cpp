// The city's skies: the component that steps through them, the seven sky materials with their sun
// light and fog colours, the sun's second direction, the fog distances and, as the last row of the
// graphics page of the pause menu (shown without the backdrop, so the city changes behind it), the sky
// button with its picture and label between the previous and next buttons.
#include <memory>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/Grafico.h"
#include "game/session/Menu.h"
#include "game/world/Ambiente.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/Skies.h"
#include "scenes/pages/PageParts.h"

namespace scenes::city {

namespace {

// 1 clear morning, 2 high noon, 3 summer haze, 4 golden afternoon, 5 overcast, 6 late afternoon,
// 7 evening with the sun low over the horizon.
const SkyLook kSkies[kSkyCount + 1] = {
    {},
    {"SkyClear", {0.16f, 0.4f, 0.85f, 1}, {0.68f, 0.82f, 0.96f, 1}, {0.36f, 0.35f, 0.33f, 1}, {1, 0.95f, 0.82f, 1}, 1.2f, 0.25f,
     {1, 0.96f, 0.88f, 1}, {0.7f, 0.82f, 0.95f, 1}, 0.65f},
    {"SkyNoon", {0.08f, 0.3f, 0.8f, 1}, {0.58f, 0.77f, 0.97f, 1}, {0.35f, 0.35f, 0.34f, 1}, {1, 1, 0.92f, 1}, 1.1f, 0.3f,
     {1, 0.98f, 0.94f, 1}, {0.64f, 0.78f, 0.95f, 1}, 0.9f},
    {"SkyHaze", {0.36f, 0.55f, 0.84f, 1}, {0.86f, 0.87f, 0.85f, 1}, {0.4f, 0.38f, 0.35f, 1}, {1, 0.93f, 0.75f, 1}, 1.5f, 0.45f,
     {1, 0.94f, 0.8f, 1}, {0.82f, 0.84f, 0.84f, 1}, 0.85f},
    {"SkyGolden", {0.22f, 0.42f, 0.78f, 1}, {0.96f, 0.84f, 0.64f, 1}, {0.38f, 0.33f, 0.28f, 1}, {1, 0.85f, 0.55f, 1}, 1.3f, 0.4f,
     {1, 0.88f, 0.68f, 1}, {0.9f, 0.82f, 0.68f, 1}, 0.65f},
    {"SkyOvercast", {0.5f, 0.55f, 0.62f, 1}, {0.79f, 0.81f, 0.83f, 1}, {0.36f, 0.36f, 0.36f, 1}, {1, 1, 1, 1}, 0, 0.35f,
     {0.86f, 0.89f, 0.93f, 1}, {0.75f, 0.77f, 0.8f, 1}, 0.5f},
    {"SkyAfternoon", {0.2f, 0.32f, 0.64f, 1}, {0.98f, 0.72f, 0.48f, 1}, {0.34f, 0.28f, 0.24f, 1}, {1, 0.78f, 0.5f, 1}, 1.4f, 0.5f,
     {1, 0.8f, 0.58f, 1}, {0.9f, 0.72f, 0.58f, 1}, 0.55f},
    {"SkyEvening", {0.13f, 0.13f, 0.36f, 1}, {1, 0.55f, 0.32f, 1}, {0.24f, 0.2f, 0.2f, 1}, {1, 0.62f, 0.3f, 1}, 1.8f, 0.7f,
     {1, 0.62f, 0.38f, 1}, {0.82f, 0.52f, 0.42f, 1}, 0.12f},
};

// Linear fog from the middle distance to past the far corner of the city, so on a clear day the city
// is seen to its edges and only the farthest blocks fade into the horizon.
constexpr float kFogStart = 250;
constexpr float kFogEnd = 1600;

// The sky's row on the graphics page: after the page's own ten rows and its Default button.
constexpr int kSkyRow = 11;

}  // namespace

const SkyLook& skyLook(int k) { return kSkies[k >= 1 && k <= kSkyCount ? k : 1]; }

void buildSky(City& c) {
    engine::Scene& s = c.scene;
    GameObject& go = s.create("Ambiente");
    Ambiente& amb = go.addComponent<Ambiente>();
    for (int k = 1; k <= kSkyCount; ++k) {
        const SkyLook& look = kSkies[k];
        auto sky = std::make_shared<engine::SkyboxMaterial>();
        sky->name = look.name;
        sky->zenith = look.zenith;
        sky->horizon = look.horizon;
        sky->ground = look.ground;
        sky->sun = look.sun;
        sky->sunSize = look.sunSize;
        sky->glow = look.glow;
        const auto i = static_cast<std::size_t>(k);
        amb.ceu[i] = std::move(sky);
        amb.corLuz[i] = look.light;
        amb.fogCor[i] = look.fog;
        amb.spt[i] = engine::ui::Sprite(numbered("Sky", k, 1));
    }
    if (GameObject* sun = s.findByName("Sun")) {
        amb.sol = &sun->transform();
        amb.luz = sun->getComponent<engine::Light>();
    }
    amb.dirSol = &point(s, "SunHeading", &go, Vector3{}).transform();
    engine::RenderSettings::setFogMode(engine::FogMode::Linear);
    engine::RenderSettings::setFogDistances(kFogStart, kFogEnd);

    // The sky's row, last of the graphics page's rows: the label above, the sky button with its
    // picture between the previous and next buttons; the rows scroll one row further to show it.
    if (!c.menu || !c.menu->telaS[6]) return;
    engine::Transform* list = c.menu->telaS[6]->transform().find("GraphicsRows");
    if (!list) return;
    GameObject* rows = &list->gameObject();
    const float y = pages::kRowTop - pages::kRowStep * kSkyRow;
    engine::ui::Image& row = image(s, "SkyRow", rows, kCentre, {0, y}, {660, 110}, Color{1, 1, 1, 0.08f}, "Bar");
    row.setRaycastTarget(false);
    GameObject& r = row.gameObject();
    amb.txt = &label(s, "SkyLabel", &r, kCentre, {0, 28}, {640, 40}, 24);
    engine::ui::Button& pic = button(s, "SkyButton", &r, kCentre, {0, -22}, {106, 60}, kButton, nullptr, "Sky1");
    UI_BIND(pic.onClick, &amb, Ambiente, RefreshSky);
    amb.img = pic.gameObject().getComponent<engine::ui::Image>();
    engine::ui::Button& prev = button(s, "SkyPrev", &r, kCentre, {-220, -22}, {80, 60}, kButton, nullptr, "ArrowLeft");
    UI_BIND(prev.onClick, &amb, Ambiente, CeuVem);
    engine::ui::Button& next = button(s, "SkyNext", &r, kCentre, {220, -22}, {80, 60}, kButton, nullptr, "ArrowRight");
    UI_BIND(next.onClick, &amb, Ambiente, CeuVai);
    bindClicks(r, *c.menu);
    if (Grafico* g = s.findComponent<Grafico>()) g->scroll += pages::kRowStep;
}

}  // namespace scenes::city
