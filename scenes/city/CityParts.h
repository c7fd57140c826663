#pragma once
// Internal to the city builder: the layout tables, the shared build context and the small object
// helpers that the per-subsystem wiring files (player, kite, hud) use, with what every one of them
// opens with (the common engine names, the screen anchors and the plain button and panel tints).
#include <array>
#include <cstdint>
#include <span>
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
class BoxCollider;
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
class BotEixo;
class BotPip;
class BotFlyer;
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

// The physics layers the city keeps apart; everything else is on layer 0 and meets everything.
constexpr int kPlayerLayer = 8;   // the avatar's body: it does not meet the vehicle it rides
constexpr int kVehicleLayer = 9;  // the bicycle and the car
constexpr int kSensorLayer = 10;  // the player's world sensor, the only thing the feet meet
constexpr int kFootLayer = 11;    // the feet and the ground box
constexpr int kSurfaceLayer = 12; // the foot-level surface tiles, which the vehicles do not meet
constexpr int kMapIconLayer = 13; // the map screen's icons, which only the map camera draws

// Thickness of a kite line's segment triggers (the player's and the bots'), world units: far thicker
// than the drawn line, so two lines that cross between two physics steps still overlap at one.
constexpr float kLineSegmentWidth = 0.5f;

// Chain point k (0 the hand .. 24 the kite) of a kite line, laid along its parent's z (the line's
// length), with its segment trigger tagged `tag`: one segment long and centred on the point, but the
// hand's reaches only forward along the line, since behind the hand there is no line, only the
// pavement under the flyer's feet.
engine::GameObject& lineSegment(engine::Scene& s, const std::string& name, engine::GameObject* parent, int k,
                                const engine::Tag& tag);

// Map positions in the tables below are world x and z; a Vector2 of the tables holds (x, z) in x, y.

// What a solid piece of the city is. Buildings are drawn by their style (the facade palette); a tree's
// block is the whole tree (its width the crown's), of which only the trunk (0.4 wide, up into the
// crown) collides; walls and props are plain boxes.
enum class BlockKind : std::uint8_t { Building, Tree, Wall, Prop };

// Facade palettes of the buildings: 0..5 ordinary facades, 6 the white landmarks (church, lighthouse,
// towers), 7 the wooden sheds, stands and works buildings (tagged "Madeira"; the others "Concreto").
constexpr int kBuildingStyles = 8;

struct Block {
    engine::Vector3 center;  // x, z on the map; y is the height of the block's middle
    engine::Vector3 size;
    const char* tag;  // surface tag ("Concreto", "Cenario", "Madeira", "Chao", "Agua")
    // Buildings and props: the palette (0..kBuildingStyles-1). Trees: the tree group, 0 always shown,
    // 1..4 the groups that the zones "Aa01".."Aa04" show while the player is near them.
    int style = 0;
    BlockKind kind = BlockKind::Building;
};

// A street by its centre line. Streets are two-way; each carriageway of an avenue is one-way (traffic
// keeps right: of an avenue along z the west carriageway runs south, of one along x the north
// carriageway runs west); the gated lane is for the player only; promenades are paved walks.
enum class RoadKind : std::uint8_t { Street, Avenue, Lane, Promenade };

struct Road {
    engine::Vector2 a, b;  // centre line ends (x, z); every road runs along x or along z
    float width;
    RoadKind kind;
    bool pavement() const { return kind == RoadKind::Promenade; }
};

// The ground the city stands on, as flat rectangles over the ground slab (which is asphalt: whatever
// no surface covers is street). Pavements are the paved city blocks; the others lie on them or beside
// them. The tag is the foot-level surface tag of the kind.
enum class SurfaceKind : std::uint8_t { Pavement, Plaza, Park, Pitch, Parking, Boardwalk, Beach, Sand, Sea, Canal, Pond };

struct Surface {
    engine::Vector2 min, max;  // (x, z) corners
    SurfaceKind kind;
    const char* tag;  // "Concreto" (pavements, plazas, parking), "Madeira", "Chao" (sand, beach, grass), "Agua"
    bool water() const { return kind == SurfaceKind::Sea || kind == SurfaceKind::Canal || kind == SurfaceKind::Pond; }
};

// A zebra crossing: its extent on the map and the direction the traffic runs across it.
struct Crossing {
    engine::Vector2 center;  // (x, z)
    engine::Vector2 size;    // extent along x and along z
    bool roadAlongX;         // the bars lie along x (the street runs along x)
};

// A parking bay: the area whose layout uses it (1..12), where the car stands and its heading in
// degrees. Six per area, off the streets and clear of trees.
struct ParkingSpot {
    int area;
    engine::Vector3 position;
    float yaw;
};

// Open sky for a kite flyer in an area: a plaza, a promenade or a beach with nothing over 12.5 high
// within 40 and nothing at all within 8.
struct SkySpot {
    int area;
    engine::Vector3 position;
};

// A pedestrian walk of an area along its pavements: the corners of a closed loop, walked in order
// and back to the first. routePoints spreads a number of route points along it (at least one per
// corner): every corner is one of them, the others spread evenly along each edge.
struct PavementRoute {
    int area;
    std::vector<engine::Vector3> corners;
};
std::vector<engine::Vector3> routePoints(const PavementRoute& r, int count);

// A closed loop of traffic waypoints along the right-hand lanes of real streets, anticlockwise, so
// every corner is a left turn of radius 21 to 24: a car that turns toward its waypoint by 0.8 of the
// remaining angle a second, at 10 to 12 units a second, and takes the next one within 4 of it, keeps
// to the streets and reaches every waypoint.
struct TrafficLoop {
    const char* name;
    std::vector<engine::Vector3> waypoints;
};

// Where the sea stands for each sea stretch: the zone "MarP0n" (in the zones list) and the place of
// the sea group while that stretch is the last one entered.
struct SeaStretch {
    const char* zone;
    engine::Vector3 place;
};

// A sliding gate of the gated street: its number, the axis it slides along, its closed and open
// coordinates on that axis, its closed position (the middle of the panel) and size, and the number of
// the entrance zone "EntNN" that opens it.
struct GateSpot {
    int gate;
    char axis;  // 'x' or 'z'
    float closed, open;
    engine::Vector3 position;
    engine::Vector3 size;
    int entrance;
};

// A city area: its zone ("A01".."A12" by its place in the list) and the spots the areas and the
// session start use in it (the bots' places and the duel's arena are in FightLayout.h).
struct AreaSpot {
    engine::Vector3 center;  // the zone's middle (y is the middle of its height)
    engine::Vector3 size;
    engine::Vector3 start;   // the start location (feet), also the area's respawn point
    float startYaw;          // degrees
    const char* name;        // the start location's name in the chooser (scene text, not translated)
};

// A named or tagged trigger volume the player's sensors react to (see Layout::zones).
struct Zone {
    const char* name;
    const char* tag;  // null: untagged
    engine::Vector3 center;
    engine::Vector3 size;
};

struct Layout {
    int map = 1;
    engine::Vector3 playerStart;  // feet position
    float playerYaw = 0;          // degrees
    float wind = 0;               // initial wind heading until the areas set it
    std::vector<Block> blocks;    // buildings, trees, walls and props: everything solid
    std::vector<AreaSpot> areas;  // the twelve city areas, area 1 first
    // Every named or tagged trigger volume: passages, hazards, the sea and beach, far-clip zones, save
    // points, the shop and its front, the traffic-off zone, the tree groups' zones, the canal, the sea
    // stretches and the zone outside them, the gated street's entrances and its zone, and the map
    // limits (the duel's pre-load and spawn zones are in FightLayout.h).
    std::vector<Zone> zones;
    std::vector<Road> roads;
    std::vector<Surface> surfaces;
    std::vector<Crossing> crossings;
    std::vector<ParkingSpot> parking;   // six per area, area order
    std::vector<SkySpot> sky;           // a few per area
    std::vector<PavementRoute> routes;  // one per area
    std::vector<TrafficLoop> traffic;   // one or two candidates per map
    std::vector<SeaStretch> sea;        // stretches 1..8 in order
    std::vector<GateSpot> gates;        // map 1: gates 1..11 in order; map 2: none
};

// A layout as its file writes it down: the start, and each table as an array of rows.
struct LayoutTables {
    int map = 1;
    engine::Vector3 playerStart;
    float playerYaw = 0;
    float wind = 0;
    std::span<const Block> blocks;
    std::span<const AreaSpot> areas;
    std::span<const Zone> zones;
    std::span<const Road> roads;
    std::span<const Surface> surfaces;
    std::span<const Crossing> crossings;
    std::span<const ParkingSpot> parking;
    std::span<const SkySpot> sky;
    std::span<const PavementRoute> routes;
    std::span<const TrafficLoop> traffic;
    std::span<const SeaStretch> sea;
    std::span<const GateSpot> gates;
};
Layout makeLayout(const LayoutTables& t);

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
// A bot's kite body and flyer, found from its control (a bot copy has its original's id, so the later
// builders go from control to control rather than by id).
BotPip* botPipOf(const BotEixo& control);
BotFlyer* botFlyerOf(const BotEixo& control);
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
// The player's bicycle and car with their HUD and the vehicle camera rig (vehicles.cpp); after the
// player, the HUD and the kite, before the inventory and the areas, which find them by name.
// linkVehicles sets what needs the sticks, the keys and the areas, at the end of the build.
void buildVehicles(City& c);
void linkVehicles(City& c);
// The road traffic: four cars on one of the layout's loops and the component that drives them
// (traffic.cpp); after the vehicles (the player's car meets the traffic's bodies) and before the
// inventory and the areas, which find the cars and their group by name.
void buildTraffic(City& c);
// The loop the traffic drives: of the layout's candidates, the one that comes nearest to the player's
// start, so traffic passes where a session begins (null without one).
const TrafficLoop* trafficLoop(const Layout& l);
// The parked map cars with their spots per area, the clone car, the respawn trigger and its pads,
// and the component that lays them out on the player (parked.cpp); at the end of the build, after
// the inventory's use button and the player's car.
void buildParkedCars(City& c);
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
// The living city around the player: the world sensor's and the zone triggers' scene parts, the feet,
// the ground box, the sea, the ad chest, the map screen's open and close, and the pedestrians
// (world.cpp); after the areas, the settings and the advertising, whose components it links.
void buildCityWorld(City& c);

// The living city II, after the graphics page: the skies with their buttons on the graphics page
// (sky.cpp).
void buildSky(City& c);

// The city's look (looks.cpp): the materials of the layout's pieces by what they are (facades with
// windows and roofs in palettes by style, surfaces by kind, roads with their markings, the asphalt of
// the ground, bark and leaves), shared by every piece of a kind; the fog, ambient and sun of a clear
// day.
engine::MaterialRef facadeMaterial(int style);
engine::MaterialRef surfaceMaterial(SurfaceKind k);
engine::MaterialRef roadMaterial();
engine::MaterialRef asphaltMaterial();
engine::MaterialRef barkMaterial();
engine::MaterialRef leavesMaterial();
void cityAir(engine::GameObject& sun);

// Object helpers.
engine::MaterialRef material(const std::string& name, const engine::Color& colour);
// A box collider on g: its size, centre and whether it is a trigger.
engine::BoxCollider& boxOn(engine::GameObject& g, const engine::Vector3& size, const engine::Vector3& centre, bool trigger);
// A visible box: renderer with a material, optionally a solid collider with a tag.
engine::GameObject& box(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                        const engine::Vector3& localPos, const engine::Vector3& size, const engine::Color& colour,
                        const char* tag = nullptr, bool collider = false);
engine::GameObject& mesh(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                         engine::PrimitiveMesh m, const engine::Vector3& localPos, const engine::Vector3& scale,
                         const engine::Color& colour);
engine::GameObject& point(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& localPos);
// A trigger box at a world position, optionally tagged.
engine::GameObject& trigger(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                            const engine::Vector3& centre, const engine::Vector3& size, const char* tag = nullptr);

// UI helpers: a rectangle under a parent, anchored at `anchor` (0..1 of the parent) at `pos`.
engine::ui::RectTransform& rect(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                                engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);
// A full-parent panel.
engine::ui::RectTransform& panel(engine::Scene& s, const std::string& name, engine::GameObject* parent);
// A full-parent image in one colour: a backdrop that covers the screen at any aspect.
engine::ui::Image& backdrop(engine::Scene& s, const std::string& name, engine::GameObject* parent, const engine::Color& colour);
// The kite inventory's screen (with the shop's pages): a 1280 x 720 panel on a canvas of its own
// that shrinks to fit, so the whole screen shows at any aspect, over a backdrop that dims and holds
// off the HUD behind it. Made once; later calls return it.
engine::GameObject& inventoryScreen(engine::Scene& s);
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
