#include "scenes/city/City.h"

#include <cstdio>

#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/session/Menu.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

engine::MaterialRef material(const std::string& name, const Color& colour) {
    return engine::Material::create(name, colour);
}

GameObject& mesh(engine::Scene& s, const std::string& name, GameObject* parent, engine::PrimitiveMesh m,
                 const Vector3& localPos, const Vector3& scale, const Color& colour) {
    GameObject& g = s.create(name, parent);
    g.transform().setLocalPosition(localPos);
    g.transform().setLocalScale(scale);
    auto& r = g.addComponent<engine::MeshRenderer>(m);
    r.setMaterial(material(name, colour));
    return g;
}

GameObject& box(engine::Scene& s, const std::string& name, GameObject* parent, const Vector3& localPos,
                const Vector3& size, const Color& colour, const char* tag, bool collider) {
    GameObject& g = mesh(s, name, parent, engine::PrimitiveMesh::Box, localPos, size, colour);
    if (tag) g.setTag(engine::Tag(tag));
    if (collider) g.addComponent<engine::BoxCollider>();  // unit box scaled by the object
    return g;
}

GameObject& point(engine::Scene& s, const std::string& name, GameObject* parent, const Vector3& localPos) {
    GameObject& g = s.create(name, parent);
    g.transform().setLocalPosition(localPos);
    return g;
}

engine::ui::RectTransform& rect(engine::Scene& s, const std::string& name, GameObject* parent, Vector2 anchor,
                                Vector2 pos, Vector2 size) {
    GameObject& g = s.create(name, parent);
    auto& rt = engine::ui::ensureRectTransform(g);
    rt.setAnchors(anchor, anchor);
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(size);
    return rt;
}

engine::ui::RectTransform& panel(engine::Scene& s, const std::string& name, GameObject* parent) {
    GameObject& g = s.create(name, parent);
    auto& rt = engine::ui::ensureRectTransform(g);
    rt.setAnchors(Vector2{0, 0}, Vector2{1, 1});
    rt.setSizeDelta(Vector2{0, 0});
    return rt;
}

engine::ui::RectTransform& frame(engine::Scene& s, const std::string& name, GameObject* parent, Vector2 corner) {
    engine::ui::RectTransform& rt = rect(s, name, parent, corner, {0, 0}, {1280, 720});
    rt.setPivot(corner);
    return rt;
}

engine::ui::Image& image(engine::Scene& s, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                         Vector2 size, const Color& colour, const char* sprite) {
    auto& rt = rect(s, name, parent, anchor, pos, size);
    auto& img = rt.gameObject().addComponent<engine::ui::Image>();
    img.setColor(colour);
    if (sprite) img.setSprite(engine::ui::Sprite(sprite));
    return img;
}

engine::ui::Text& label(engine::Scene& s, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                        Vector2 size, int fontSize, const char* initial) {
    auto& rt = rect(s, name, parent, anchor, pos, size);
    auto& t = rt.gameObject().addComponent<engine::ui::Text>();
    t.setFontSize(fontSize);
    t.setAlignment(engine::ui::TextAnchor::MiddleCenter);
    t.setColor(Color::white());
    if (*initial) t.setText(initial);
    return t;
}

engine::ui::Button& button(engine::Scene& s, const std::string& name, GameObject* parent, Vector2 anchor,
                           Vector2 pos, Vector2 size, const Color& colour, const char* label, const char* sprite) {
    // Without a picture of its own a captioned button is a light plate, an uncaptioned one a swatch of
    // its colour (colour choices, clear touch targets).
    auto& img = image(s, name, parent, anchor, pos, size, colour, sprite ? sprite : label ? "ButtonPlate" : "Swatch");
    auto& b = img.gameObject().addComponent<engine::ui::Button>();
    b.targetGraphic = &img;
    if (label) {
        auto& lt = panel(s, name + "Label", &img.gameObject());
        auto& t = lt.gameObject().addComponent<engine::ui::Text>();
        t.setText(label);
        t.setFontSize(22);
        t.setAlignment(engine::ui::TextAnchor::MiddleCenter);
        t.setColor(Color::black());
    }
    return b;
}

void bindClicks(GameObject& g, Menu& menu) {
    if (auto* b = g.getComponent<engine::ui::Button>(); b && g.name().rfind("BackButton", 0) != 0)
        UI_BIND(b->onClick, &menu, Menu, Bip00);
    for (engine::Transform* t : g.transform().children()) bindClicks(t->gameObject(), menu);
}

std::string numbered(const char* prefix, int n, int width) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%0*d", prefix, width, n);
    return buf;
}

namespace {

void buildWorld(City& c) {
    engine::Scene& s = c.scene;
    // The ground: a slab whose top is the city surface, over the whole map.
    dressGround(box(s, "Ground", nullptr, Vector3{512, kGround - 1, 512}, Vector3{1100, 2, 1100}, Color{0.45f, 0.55f, 0.35f, 1},
                    "Chao", true));
    GameObject& blocks = s.create("Blocks");
    int i = 0;
    for (const Block& b : c.layout.blocks) {
        GameObject& g = box(s, "Block" + std::to_string(i), &blocks, b.center, b.size, Color::white(), b.tag, true);
        dressBlock(s, g, b, i++);
    }
    GameObject& sun = s.create("Sun");
    sun.transform().setEulerAngles(Vector3{50, 30, 0});
    sun.addComponent<engine::Light>();
    cityAir(sun);
}

}  // namespace

}  // namespace scenes::city

namespace scenes {

void buildCity(engine::Scene& scene, int map) {
    using namespace city;
    City c(scene, map == 2 ? layoutMap2() : layoutMap1());
    buildClockHud(c);  // first: Menu's creation step runs before every other component's
    buildWorld(c);
    buildPlayer(c);
    buildHud(c);
    buildKite(c);
    buildBotsControl(c);
    linkPlayer(c);
    buildLine(c);
    buildKiteBody(c);
    linkClockHud(c);
    buildSettings(c);
    buildGraphics(c);
    buildTailCamera(c);
    buildBotLines(c);
    buildBotTails(c);
    buildInventory(c);
    buildAreas(c);
    buildDuel(c);
    buildShopAndTutorial(c);
    buildEditorRoom(c);
    buildSticks(c);
    buildKeys(c);
    buildConsole(c);
    buildAds(c);
    buildTexts(c);
}

}  // namespace scenes
