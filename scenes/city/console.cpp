// The hidden developer console: the invisible target that reveals the console button after five
// presses, the console button, the console panel with its text field, the console component and
// what its commands reach (the player, the teleport targets, the head, the bicycle, the clock
// panel, the bonus template).
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/session/DevTest.h"
#include "game/session/Menu.h"
#include "game/shared/Names.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

void buildConsole(City& c) {
    engine::Scene& s = c.scene;
    Menu* menu = c.menu;
    if (!menu) return;
    GameObject* hud = s.findByName("MenuHud");
    if (!hud) hud = c.hud;

    // The hidden target: a clear patch at the top of the screen.
    engine::ui::Button& target = button(s, "ConsoleTarget", hud, kTop, {0, -20}, {120, 40}, Color{1, 1, 1, 0}, nullptr);
    UI_BIND(target.onClick, menu, Menu, ConsoleOn);
    engine::ui::Button& open = button(s, "ConsoleButton", hud, kTop, {-200, -40}, {70, 60}, kButton, ">_");
    UI_BIND(open.onClick, menu, Menu, DevOn);
    open.gameObject().setActive(false);
    menu->barBtn[1] = &open.gameObject();

    // The console panel and its field.
    GameObject& panelGo = image(s, "ConsolePanel", hud, kCentre, {0, 120}, {520, 70}, Color{0, 0, 0, 0.75f}).gameObject();
    auto& fieldRt = rect(s, "ConsoleField", &panelGo, kCentre, {0, 0}, {500, 56});
    fieldRt.gameObject().addComponent<engine::ui::Image>().setColor(Color{1, 1, 1, 0.15f});
    auto& field = fieldRt.gameObject().addComponent<engine::ui::InputField>();
    field.characterLimit = DevTest::kMaxText;
    field.textComponent = engine::Handle<engine::ui::Text>(&label(s, "ConsoleText", &fieldRt.gameObject(), kCentre, {0, 0}, {480, 50}, 26));
    panelGo.setActive(false);
    menu->devMod = &panelGo;
    menu->consol = &field;

    // The console component, off until the console button opens it.
    GameObject& hub = s.create("DevHub");
    DevTest& dev = hub.addComponent<DevTest>();
    dev.setEnabled(false);
    menu->hub = &hub;
    dev.menu = menu;
    dev.consol = &field;

    // Teleports go to the area respawn points "AreaResp01".."AreaResp12" where the scene has them.
    dev.teleP.assign(13, nullptr);
    if (c.avatar) dev.teleP[0] = &c.avatar->transform();
    for (int k = 1; k <= 12; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "AreaResp%02d", k);
        if (GameObject* g = s.findByName(name)) dev.teleP[static_cast<std::size_t>(k)] = &g->transform();
    }

    // "bighead" scales the head from a pivot of scale 1 (the head itself is modelled larger).
    // The figure's neck joint is that pivot.
    if (c.avatarFigure.head) dev.body = {c.avatarFigure.head};
    dev.bikeGo = s.findByName("MyBike");

    // The clock panel of "adtime".
    GameObject& clock = image(s, "DevClock", hud, {1, 1}, {-420, -50}, {200, 56}, Color{0, 0, 0, 0.5f}).gameObject();
    engine::ui::Text& minutes = label(s, "DevClockMinutes", &clock, kCentre, {-40, 0}, {90, 50}, 28);
    engine::ui::Text& seconds = label(s, "DevClockSeconds", &clock, kCentre, {40, 0}, {90, 50}, 28);
    clock.setActive(false);
    dev.showClock = &clock;
    dev.numClock = {&minutes, &seconds};

    // "+bonus": a bonus pickup dropped beside the player; it removes itself after a while.
    GameObject& drop = point(s, "DevBonusDrop", c.avatar, Vector3{0, 3, 10});
    dev.drop = &drop.transform();
    dev.fx = {engine::Template("DevBonus", [](engine::Scene& sc) -> GameObject& {
        GameObject& g = sc.create("DevBonus");
        g.setTag(Tags::Bonus);
        g.transform().setLocalScale(Vector3{0.8f, 0.8f, 0.8f});
        g.addComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere).setMaterial(material("DevBonus", Color{1, 0.85f, 0.1f, 1}));
        auto& col = g.addComponent<engine::SphereCollider>();
        col.setIsTrigger(true);
        engine::destroy(g, 30.0f);
        return g;
    })};
}

}  // namespace scenes::city
