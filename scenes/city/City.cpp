#include "scenes/city/City.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/session/Menu.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

Layout makeLayout(const LayoutTables& t) {
    auto rows = [](auto span) { return std::vector(span.begin(), span.end()); };
    Layout l;
    l.map = t.map;
    l.playerStart = t.playerStart;
    l.playerYaw = t.playerYaw;
    l.wind = t.wind;
    l.blocks = rows(t.blocks);
    l.areas = rows(t.areas);
    l.zones = rows(t.zones);
    l.roads = rows(t.roads);
    l.surfaces = rows(t.surfaces);
    l.crossings = rows(t.crossings);
    l.parking = rows(t.parking);
    l.sky = rows(t.sky);
    l.routes = rows(t.routes);
    l.traffic = rows(t.traffic);
    l.sea = rows(t.sea);
    l.gates = rows(t.gates);
    return l;
}

std::vector<Vector3> routePoints(const PavementRoute& r, int count) {
    std::vector<Vector3> out;
    const std::size_t n = r.corners.size();
    if (n == 0 || count < static_cast<int>(n)) return out;
    auto edgeLength = [&](std::size_t k) { return Vector3::Distance(r.corners[k], r.corners[(k + 1) % n]); };
    float length = 0;
    for (std::size_t k = 0; k < n; ++k) length += edgeLength(k);
    // Every corner is a route point, so a walk between two points never cuts a corner; the other
    // points are shared among the edges by their lengths and spread evenly along each.
    int given = 0;
    float walked = 0;
    for (std::size_t k = 0; k < n; ++k) {
        walked += edgeLength(k);
        const int upTo = k + 1 == n ? count : static_cast<int>(std::lround(static_cast<float>(count) * walked / length));
        const int here = std::max(1, upTo - given);
        const Vector3& a = r.corners[k];
        const Vector3& b = r.corners[(k + 1) % n];
        for (int i = 0; i < here && static_cast<int>(out.size()) < count; ++i)
            out.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(here)));
        given += here;
    }
    return out;
}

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

engine::BoxCollider& boxOn(GameObject& g, const Vector3& size, const Vector3& centre, bool trigger) {
    auto& b = g.addComponent<engine::BoxCollider>();
    b.setSize(size);
    b.setCenter(centre);
    b.setIsTrigger(trigger);
    return b;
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

GameObject& lineSegment(engine::Scene& s, const std::string& name, GameObject* parent, int k, const engine::Tag& tag) {
    constexpr float seg = 1 / 24.0f;
    GameObject& p = point(s, name, parent, Vector3{0, 0, k * seg});
    p.setTag(tag);
    auto& box = p.addComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    box.setSize(Vector3{kLineSegmentWidth, kLineSegmentWidth, k == 0 ? seg / 2 : seg});
    if (k == 0) box.setCenter(Vector3{0, 0, seg / 4});
    return p;
}

GameObject& trigger(engine::Scene& s, const std::string& name, GameObject* parent, const Vector3& centre, const Vector3& size,
                    const char* tag) {
    GameObject& g = s.create(name, parent);
    g.transform().setPosition(centre);
    if (tag) g.setTag(engine::Tag(tag));
    auto& box = g.addComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(true);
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

engine::ui::Image& backdrop(engine::Scene& s, const std::string& name, GameObject* parent, const Color& colour) {
    auto& img = panel(s, name, parent).gameObject().addComponent<engine::ui::Image>();
    img.setColor(colour);
    return img;
}

GameObject& inventoryScreen(engine::Scene& s) {
    if (GameObject* p = s.findByName("InventPanel")) return *p;
    GameObject& hud = s.create("InventHud");
    auto& canvas = hud.addComponent<engine::ui::Canvas>();
    canvas.setFitsReference(true);
    canvas.setSortOrder(5);  // over the player's HUD, under Menu's
    GameObject& p = rect(s, "InventPanel", &hud, Vector2{0.5f, 0.5f}, {0, 0}, {1280, 720}).gameObject();
    image(s, "InventBackdrop", &p, Vector2{0.5f, 0.5f}, {0, 0}, {6000, 6000}, Color{0.02f, 0.04f, 0.08f, 0.75f});
    return p;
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

// What the city draws in plain colours; its textured materials come from looks.cpp.
const Color kWall{0.82f, 0.78f, 0.7f, 1};
const Color kProp{0.85f, 0.35f, 0.3f, 1};
const Color kZebra{0.93f, 0.93f, 0.9f, 1};

// How high a surface's face lies above the ground slab: what lies on a pavement lies higher.
float surfaceTop(SurfaceKind k) {
    switch (k) {
        case SurfaceKind::Pavement: return 0.05f;
        case SurfaceKind::Sea:
        case SurfaceKind::Canal: return 0.03f;
        case SurfaceKind::Park:
        case SurfaceKind::Beach: return 0.07f;
        case SurfaceKind::Boardwalk: return 0.12f;
        case SurfaceKind::Pond: return 0.1f;
        default: return 0.08f;
    }
}

constexpr float kMarkTop = 0.03f;  // markings lie just over the asphalt
constexpr float kSlab = 0.1f;      // thickness of the flat pieces (their lower part is in the slab)
constexpr float kTrunkWidth = 0.4f;

GameObject& piece(engine::Scene& s, const std::string& name, GameObject* parent, const Vector3& pos, const Vector3& size,
                  const engine::MaterialRef& mat, engine::PrimitiveMesh m = engine::PrimitiveMesh::Box) {
    GameObject& g = s.create(name, parent);
    g.transform().setLocalPosition(pos);
    g.transform().setLocalScale(size);
    auto& r = g.addComponent<engine::MeshRenderer>(m);
    r.setMaterial(mat);
    r.setStatic(true);  // the city never moves
    return g;
}

// A flat rectangle over the ground slab, its face `top` above the surface.
GameObject& flat(engine::Scene& s, const std::string& name, GameObject* parent, Vector2 min, Vector2 max, float top,
                 const engine::MaterialRef& mat) {
    GameObject& g = piece(s, name, parent, Vector3{(min.x + max.x) / 2, kGround + top - kSlab / 2, (min.y + max.y) / 2},
                          Vector3{max.x - min.x, kSlab, max.y - min.y}, mat);
    g.getComponent<engine::Renderer>()->setShadowCasting(false);  // flat: it takes shadows, casts none worth drawing
    return g;
}

// The stretches of a road's centre line that lie outside every other road it meets (so the line
// stops at the junctions), as (from, to) along its length.
std::vector<std::pair<float, float>> openStretches(const Road& r, const std::vector<Road>& roads) {
    const bool alongX = r.a.y == r.b.y;
    const float from = alongX ? std::min(r.a.x, r.b.x) : std::min(r.a.y, r.b.y);
    const float to = alongX ? std::max(r.a.x, r.b.x) : std::max(r.a.y, r.b.y);
    const float at = alongX ? r.a.y : r.a.x;
    std::vector<std::pair<float, float>> cuts;
    for (const Road& o : roads) {
        if (&o == &r || o.pavement() || o.kind == RoadKind::Lane) continue;
        const bool oX = o.a.y == o.b.y;
        if (oX == alongX) continue;
        const float oAt = oX ? o.a.y : o.a.x;  // where the other road crosses this one's length
        const float oFrom = oX ? std::min(o.a.x, o.b.x) : std::min(o.a.y, o.b.y);
        const float oTo = oX ? std::max(o.a.x, o.b.x) : std::max(o.a.y, o.b.y);
        if (at < oFrom - o.width / 2 || at > oTo + o.width / 2) continue;
        cuts.emplace_back(oAt - o.width / 2 - 1.5f, oAt + o.width / 2 + 1.5f);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::pair<float, float>> out;
    float p = from + 1.5f;
    for (const auto& [a, b] : cuts) {
        if (a > p + 2) out.emplace_back(p, a);
        p = std::max(p, b);
    }
    if (to - 1.5f > p + 2) out.emplace_back(p, to - 1.5f);
    return out;
}

void buildWorld(City& c) {
    engine::Scene& s = c.scene;
    const Layout& L = c.layout;
    // The ground: a slab whose top is the city surface, over the whole map; what no surface or street
    // covers of it is the asphalt of the junctions.
    GameObject& slab = box(s, "Ground", nullptr, Vector3{512, kGround - 1, 512}, Vector3{1100, 2, 1100}, Color::white(), "Chao", true);
    slab.getComponent<engine::Renderer>()->setMaterial(asphaltMaterial());
    slab.getComponent<engine::Renderer>()->setStatic(true);
    slab.getComponent<engine::Renderer>()->setShadowCasting(false);  // the floor of the world

    // Ground surfaces, the promenades and the streets between their junctions (the road texture
    // carries the edge and centre lines): drawn only, the slab is what the feet and wheels stand on.
    GameObject& ground = s.create("CityGround");
    int i = 0;
    for (const Surface& f : L.surfaces) flat(s, "Surface" + std::to_string(i++), &ground, f.min, f.max, surfaceTop(f.kind), surfaceMaterial(f.kind));
    for (const Road& r : L.roads) {
        const bool alongX = r.a.y == r.b.y;
        const float at = alongX ? r.a.y : r.a.x;
        if (r.pavement()) {
            const Vector2 h = alongX ? Vector2{0, r.width / 2} : Vector2{r.width / 2, 0};
            const Vector2 lo{std::min(r.a.x, r.b.x) - h.x, std::min(r.a.y, r.b.y) - h.y};
            const Vector2 hi{std::max(r.a.x, r.b.x) + h.x, std::max(r.a.y, r.b.y) + h.y};
            flat(s, "Promenade" + std::to_string(i++), &ground, lo, hi, 0.06f, surfaceMaterial(SurfaceKind::Plaza));
            continue;
        }
        for (const auto& [a, b] : openStretches(r, L.roads)) {
            const Vector2 lo = alongX ? Vector2{a, at - r.width / 2} : Vector2{at - r.width / 2, a};
            const Vector2 hi = alongX ? Vector2{b, at + r.width / 2} : Vector2{at + r.width / 2, b};
            flat(s, "Street" + std::to_string(i++), &ground, lo, hi, kMarkTop, r.kind == RoadKind::Lane ? asphaltMaterial() : roadMaterial());
        }
    }

    // Zebra crossings: bars 0.6 wide every 1.2 across the street, each as long as the crossing is wide.
    const auto zebra = material("Zebra", kZebra);
    for (const Crossing& x : L.crossings) {
        const float across = x.roadAlongX ? x.size.y : x.size.x;
        const int bars = std::max(1, static_cast<int>(across / 1.2f));
        for (int k = 0; k < bars; ++k) {
            const float off = -across / 2 + 1.2f * (static_cast<float>(k) + 0.5f);
            const Vector2 mid = x.roadAlongX ? Vector2{x.center.x, x.center.y + off} : Vector2{x.center.x + off, x.center.y};
            const Vector2 half = x.roadAlongX ? Vector2{x.size.x / 2, 0.3f} : Vector2{0.3f, x.size.y / 2};
            flat(s, "Zebra" + std::to_string(i++), &ground, mid - half, mid + half, kMarkTop + 0.02f, zebra);
        }
    }

    // Everything solid: buildings by their palette, walls, props and trees (a trunk that collides and a
    // crown drawn over it). Each keeps a box collider with its surface tag.
    GameObject& blocks = s.create("Blocks");
    const auto wall = material("Wall", kWall);
    const auto prop = material("Prop", kProp);
    i = 0;
    for (const Block& b : L.blocks) {
        const int n = i++;
        Vector3 size = b.size;
        Vector3 centre = b.center;
        engine::MaterialRef mat;
        switch (b.kind) {
            case BlockKind::Building: mat = facadeMaterial(b.style); break;
            case BlockKind::Wall: mat = wall; break;
            case BlockKind::Prop: mat = b.style ? prop : wall; break;
            case BlockKind::Tree: {
                // The block is the whole tree, its crown as wide as the block; only the trunk collides,
                // so a line or a kite passes through the crown, and the trunk ends inside the crown.
                mat = barkMaterial();
                const float crown = b.size.x;
                size = Vector3{kTrunkWidth, b.size.y - crown * 0.8f, kTrunkWidth};
                centre.y = kGround + size.y / 2;
                GameObject& top = piece(s, "Crown" + std::to_string(n), &blocks, Vector3{b.center.x, kGround + b.size.y - crown / 2, b.center.z},
                                        Vector3{crown, crown, crown}, leavesMaterial(), engine::PrimitiveMesh::Sphere);
                top.setTag(engine::Tag(b.tag));
                break;
            }
        }
        GameObject& g = piece(s, "Block" + std::to_string(n), &blocks, centre, size, mat);
        g.setTag(engine::Tag(b.tag));
        g.addComponent<engine::BoxCollider>();  // unit box scaled by the object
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
    buildSky(c);
    buildTailCamera(c);
    buildBotLines(c);
    buildBotTails(c);
    buildVehicles(c);
    buildTraffic(c);
    buildInventory(c);
    buildAreas(c);
    buildDuel(c);
    buildShopAndTutorial(c);
    buildEditorRoom(c);
    buildSticks(c);
    buildKeys(c);
    buildConsole(c);
    buildAds(c);
    buildCityWorld(c);
    buildTexts(c);
    linkVehicles(c);
    buildParkedCars(c);
}

}  // namespace scenes
