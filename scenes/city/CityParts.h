#pragma once
// Internal to the city builder: the layout tables, the shared build context and the small object
// helpers that the per-subsystem wiring files (player, kite, hud) use, with what every one of them
// opens with (the common engine names, the screen anchors and the plain button and panel tints).
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Tag.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "scenes/city/Figure.h"

namespace engine {
class Animator;
class Camera;
class CharacterController;
namespace ui {
class Button;
class Image;
class Text;
class RectTransform;
}  // namespace ui
}  // namespace engine

class MovPlayer;
class Eixo;
class Menu;
class UiVirtJoyLook;

namespace scenes::city {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Anchors on the screen (0..1 of the parent) the builders lay their UI out from.
inline const Vector2 kCentre{0.5f, 0.5f};
inline const Vector2 kTop{0.5f, 1};
inline const Vector2 kBottom{0.5f, 0};
inline const Vector2 kRight{1, 0.5f};
inline const Vector2 kTopLeft{0, 1};
inline const Vector2 kTopRight{1, 1};
inline const Vector2 kBottomLeft{0, 0};
inline const Vector2 kBottomRight{1, 0};
// The tint of a plain button, of a dark panel behind a page's buttons and of a menu page.
inline const Color kButton{1, 1, 1, 0.9f};
inline const Color kPanel{0.08f, 0.1f, 0.16f, 0.9f};
inline const Color kPage{0.08f, 0.1f, 0.16f, 0.92f};

// The city surface lies at this height in both maps (a lost kite lands on it).
constexpr float kGround = 21.0f;

// Thickness of a kite line's segment triggers (the player's and the bots'), world units: far thicker
// than the drawn line, so two lines that cross between two physics steps still overlap at one.
constexpr float kLineSegmentWidth = 0.5f;

struct Block {
    engine::Vector3 center;  // x, z on the map; y is the height of the block's middle
    engine::Vector3 size;
    const char* tag;  // surface tag ("Concreto", "Cenario", "Madeira", "Chao", "Agua")
};

// A city area: its zone ("A01".."A12" by its place in the list) and the spots the areas, the session
// start and the duel use in it.
struct AreaSpot {
    engine::Vector3 center;  // the zone's middle (y is the middle of its height)
    engine::Vector3 size;
    engine::Vector3 start;   // the start location (feet), also the area's respawn point
    float startYaw;          // degrees
    const char* name;        // the start location's name in the chooser (scene text, not translated)
    engine::Vector3 arena;   // the duel arena's centre when a duel starts in this area
};

// A named or tagged trigger volume the player's sensors react to (transitions, hazards, water, sand,
// far-clip zones, money save points, the duel pre-load zone, the duel opponent's spawn zones).
struct Zone {
    const char* name;
    const char* tag;  // null: untagged
    engine::Vector3 center;
    engine::Vector3 size;
};

struct Layout {
    int map;
    engine::Vector3 playerStart;  // feet position
    float playerYaw;              // degrees
    float wind;                   // initial wind heading until the areas set it
    std::vector<Block> blocks;    // buildings, trees, roads, water
    std::vector<AreaSpot> areas;  // the twelve city areas, area 1 first
    std::vector<Zone> zones;
};

const Layout& layoutMap1();
const Layout& layoutMap2();

// What the wiring files hand each other while the scene is built.
struct City {
    City(engine::Scene& s, const Layout& l) : scene(s), layout(l) {}
    engine::Scene& scene;
    const Layout& layout;
    // Player (player.cpp).
    engine::GameObject* avatar = nullptr;
    MovPlayer* mov = nullptr;
    engine::CharacterController* cctr = nullptr;
    engine::Animator* anim = nullptr;
    Figure avatarFigure;                   // the avatar's body (the dressing room dresses it)
    FigurePose* avatarPose = nullptr;
    engine::Transform* handRod = nullptr;   // hand anchor the rod root follows
    engine::Transform* rodRoot = nullptr;   // identity-rotation follower of the hand
    std::array<engine::Transform*, 3> handPoints{};  // reel hand points 0, 1 and the line hand
    std::array<engine::Transform*, 3> fingers{};     // finger points 1 and 2
    engine::Camera* mainCamera = nullptr;
    // HUD (hud.cpp).
    engine::GameObject* hud = nullptr;
    std::array<engine::GameObject*, 8> canv{};
    // Kite (kite.cpp).
    Eixo* eixo = nullptr;
    engine::Transform* kite = nullptr;
    std::vector<engine::ui::Image*> kiteControlImages;  // Eixo::offBtn
    // Game clock and pause menu (clock_hud.cpp). Every listener of the clock puts its trigger volume
    // at clockTick, where the object "ClockUni" passes once per turn of the arm.
    Menu* menu = nullptr;
    engine::Vector3 clockTick{};
    // Touch sticks (sticks.cpp). The vehicle camera reads the knob of its stick.
    UiVirtJoyLook* lookStick = nullptr;
    engine::ui::RectTransform* vehicleLookKnob = nullptr;
};

void buildPlayer(City& c);
void buildHud(City& c);
void buildKite(City& c);
void linkPlayer(City& c);  // references of the player that need the HUD and the kite
void buildBotsControl(City& c);  // the bots' controls, kite bodies, flyers and markers (bots_control.cpp)
// The player's line and the rest of the tangle wiring; after the bots, whose rods it links (line.cpp).
void buildLine(City& c);
// The HUD component Menu, first of the scene: the game clock, the pause menu and its pages, the
// options bar, the cinematic bars and the hit overlay (clock_hud.cpp); linkClockHud sets what it
// needs of the player and the HUD once they exist.
void buildClockHud(City& c);
void linkClockHud(City& c);
// The gameplay, controls and sound settings pages of the pause menu, Menu's menu components
// (settings.cpp); after buildClockHud, whose pages they fill.
void buildSettings(City& c);
// The graphics settings page and the scenery shadow switch (graphics.cpp); after buildSettings.
void buildGraphics(City& c);
// The touch sticks (sticks.cpp): the look stick with its touch area, beneath the on-foot buttons, from
// buildHud; then the move stick and the vehicle camera stick, and the look stick's dressing-room
// panel, after the dressing room is built.
void buildLookStick(City& c);
void buildSticks(City& c);
// The keyboard bindings on the HUD and the keyboard walking on the avatar (keys.cpp); after the HUD,
// the kite and the sticks, whose knobs it drives.
void buildKeys(City& c);
// The player's kite body: the kite models, the landed clone, the fall target (kite_body.cpp).
void buildKiteBody(City& c);
// The kite tail and the kite camera rig with its stick (tail_camera.cpp); after the kite body.
void buildTailCamera(City& c);
// The bots' lines: chain, segment triggers, cut points and pieces (bot_lines.cpp); after the bots'
// controls and kite bodies and after the player's tail.
void buildBotLines(City& c);
// The bots' kite tails and the city bots' caught clones (bot_tails.cpp); after the bots' lines and the
// player's line.
void buildBotTails(City& c);
// The kite inventory, the player's pickups, zones and hit-and-respawn references, and the money and
// experience HUD (inventory.cpp); after everything it picks up or takes over.
void buildInventory(City& c);
// The city areas and the session start: the player's zone sensor, the area zones, props, respawn
// points and the layout's zones, the buttons to save and to dress, the pre-load tour, the
// start-location chooser and fast travel (areas.cpp); after the inventory, whose respawn points it
// places.
void buildAreas(City& c);
// The duel: the challenge on the duel opponent, its look, the referee, the arena and the duel HUD
// (duel.cpp); after the areas, whose sensor also carries the spawn zones.
void buildDuel(City& c);

// The shop and the inventory tabs, and the tutorial overlay (shop.cpp); the kite editor and the
// dressing room (editor_room.cpp); the developer console (console.cpp). After the inventory and the
// areas, whose components they hand their own to.
void buildShopAndTutorial(City& c);
void buildEditorRoom(City& c);
void buildConsole(City& c);
// The advertising scheduler: the service's start, the banner and the interstitial with the reward
// button and the ad chest's cash button (ads.cpp); the in-game menu texts and the labels they fill on
// the pause pages and the kite tutorial (texts.cpp). Both at the end of the build, after every page
// and button they find by name.
void buildAds(City& c);
void buildTexts(City& c);

// The city's look (looks.cpp): a layout block's material by what it is (facades with windows and
// roofs in palettes, roads with markings, pavements, water, sand; a tree for scenery blocks), all
// static scenery; the ground's grass; the fog, ambient and sun of a clear day.
void dressBlock(engine::Scene& s, engine::GameObject& g, const Block& b, int index);
void dressGround(engine::GameObject& ground);
void cityAir(engine::GameObject& sun);

// Object helpers.
engine::MaterialRef material(const std::string& name, const engine::Color& colour);
// A visible box: renderer with a material, optionally a solid collider with a tag.
engine::GameObject& box(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                        const engine::Vector3& localPos, const engine::Vector3& size, const engine::Color& colour,
                        const char* tag = nullptr, bool collider = false);
engine::GameObject& mesh(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                         engine::PrimitiveMesh m, const engine::Vector3& localPos, const engine::Vector3& scale,
                         const engine::Color& colour);
engine::GameObject& point(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& localPos);

// UI helpers: a rectangle under a parent, anchored at `anchor` (0..1 of the parent) at `pos`.
engine::ui::RectTransform& rect(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                                engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);
// A full-parent panel.
engine::ui::RectTransform& panel(engine::Scene& s, const std::string& name, engine::GameObject* parent);
// A 1280 x 720 frame held at a corner or edge of its parent (`corner`, 0..1, is both its anchor and
// its pivot): positions that the game sets relative to the middle of the reference screen keep
// their distance from that corner at any aspect, so they stay on screen and clear of each other.
engine::ui::RectTransform& frame(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vector2 corner);
engine::ui::Image& image(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size, const engine::Color& colour,
                         const char* sprite = nullptr);
// A centred white text label, optionally with its first text.
engine::ui::Text& label(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 pos, engine::Vector2 size, int fontSize, const char* initial = "");
// A button with an image and a label.
engine::ui::Button& button(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size, const engine::Color& colour, const char* label,
                           const char* sprite = nullptr);
// A button's click calls target->fn(), bound under `name` (what scripts and the autoplay press).
template <class T>
void bindTo(engine::ui::Button& b, T* target, void (T::*fn)(), const std::string& name) {
    b.onClick.bind(name, [target, fn] { (target->*fn)(); });
}
// Every button at or below g but the page's back buttons plays the menu's click.
void bindClicks(engine::GameObject& g, Menu& menu);

// A name with a number: numbered("Ped", 7) is "Ped07"; width 3 gives "Ped007".
std::string numbered(const char* prefix, int n, int width = 2);

}  // namespace scenes::city
