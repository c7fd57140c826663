// The HUD as a player sees it, over every canvas of every scene: the boot pages, the start screen's
// panels and settings pages, and in both cities every player mode's canvases, the pop-ups they can
// show, the inventory, shop, editor and dressing room, the pause pages, the duel, the map and the
// chest. In each state, at 16:9, 4:3 and 2400 x 1080:
//  - every image's sprite has a picture in the sprite table (none falls back to a plain box);
//  - no two visible controls (buttons, sticks, sliders, fields) overlap, nor a control and a label
//    or icon that is not part of it;
//  - a press at the middle of every visible control reaches that control (nothing clear lies on it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "QuietSky.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteArt.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/world/Piso.h"
#include "scenes/city/City.h"

using engine::GameObject;
using engine::Vector2;

namespace {

struct Box {
    float x0, y0, x1, y1;
    float overlapX(const Box& o) const { return std::min(x1, o.x1) - std::max(x0, o.x0); }
    float overlapY(const Box& o) const { return std::min(y1, o.y1) - std::max(y0, o.y0); }
};

enum class Kind { Control, Icon, Label };

struct Unit {
    Kind kind;
    GameObject* go;
    engine::Component* receiver;  // controls
    Box box;
    std::string path;
    int order = 0;  // in draw order
};

std::string pathOf(const GameObject& g) {
    std::string p = g.name();
    for (const GameObject* a = g.parent(); a; a = a->parent()) p = a->name() + "/" + p;
    return p;
}

bool isAncestor(const GameObject* a, const GameObject* b) {
    for (const GameObject* x = b->parent(); x; x = x->parent())
        if (x == a) return true;
    return false;
}

// The nearest object at or above g that takes pointers (a button, a stick, a slider, a field).
engine::Component* receiverAbove(GameObject* g, GameObject** owner) {
    for (GameObject* x = g; x; x = x->parent())
        for (const auto& c : x->components())
            if (c->isActiveAndEnabled() && dynamic_cast<engine::ui::PointerHandler*>(c.get())) {
                *owner = x;
                return c.get();
            }
    return nullptr;
}

Box screenBox(const engine::ui::Affine2D& m, const engine::ui::Rect& r) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vector2 p : {Vector2{r.x, r.y}, Vector2{r.xMax(), r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()}}) {
        const Vector2 s = m.apply(p);
        b.x0 = std::min(b.x0, s.x), b.y0 = std::min(b.y0, s.y), b.x1 = std::max(b.x1, s.x), b.y1 = std::max(b.y1, s.y);
    }
    return b;
}

// The ink of a label: its lines at about 0.55 em a character, placed by its alignment in its rectangle.
Box textBox(const engine::ui::Text& t, const engine::ui::Affine2D& m, const engine::ui::Rect& r) {
    const float fs = static_cast<float>(t.fontSize());
    float w = 0;
    int lines = 0;
    for (std::string_view l : t.lines()) {
        std::size_t chars = 0;
        for (unsigned char ch : l) chars += (ch & 0xc0) != 0x80;
        const float lw = 0.55f * fs * static_cast<float>(chars);
        lines += std::max(1, static_cast<int>(std::ceil(lw / std::max(r.width, 1.0f))));
        w = std::max(w, std::min(lw, r.width));
    }
    const float h = std::min(r.height, 1.17f * fs * static_cast<float>(std::max(lines, 1)));
    const int a = static_cast<int>(t.alignment()), col = a % 3, row = a / 3;
    const float x = col == 0 ? r.x : col == 1 ? r.center().x - w / 2 : r.xMax() - w;
    const float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h / 2 : r.y;
    return screenBox(m, engine::ui::Rect{x, y, w, h});
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

bool isIcon(const engine::ui::SpriteArt* art) {
    return art && !art->landscape && !art->stretch && art->hasPicture() && art->plate != engine::ui::SpritePlate::Panel &&
           art->plate != engine::ui::SpritePlate::Outline;
}

struct Sweep {
    std::vector<std::string> faults;
    std::set<std::string> controlsSeen;
    std::set<std::string> spritesSeen;

    // Draw-order places of the visible backdrops that take presses and cover the screen.
    std::vector<int> backdrops;

    // Everything on screen now.
    std::vector<Unit> collect(engine::ui::UiModule& ui) {
        std::vector<Unit> units;
        backdrops.clear();
        int order = 0;
        const Box screen{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
        std::vector<std::pair<GameObject*, engine::Component*>> owners;
        for (engine::ui::Canvas* canvas : ui.canvases()) {
            if (!canvas || !canvas->isActiveAndEnabled()) continue;
            // The bots' markers follow their kites across the screen: they are no layout.
            if (canvas->gameObject().name() == "BotMarkers") continue;
            engine::ui::UiModule::forEachInDrawOrderClipped(*canvas, [&](engine::ui::RectTransform& rt, const engine::ui::Affine2D& m,
                                                                          const engine::ui::Rect& r,
                                                                          const engine::ui::UiModule::ScreenClip& clip) {
                engine::ui::Graphic* g = rt.graphic();
                if (!g || !g->enabled() || g->color().a <= 0.02f || r.width <= 0 || r.height <= 0) return;
                // What its clipping ancestors leave of it (a row scrolled out of its page shows nothing).
                auto clipped = [&](Box b) {
                    if (clip.on) b = Box{std::max(b.x0, clip.x0), std::max(b.y0, clip.y0), std::min(b.x1, clip.x1), std::min(b.y1, clip.y1)};
                    return b;
                };
                const Box all = clipped(screenBox(m, r));
                if (all.x1 - all.x0 <= 1 || all.y1 - all.y0 <= 1) return;
                ++order;
                if (g->raycastTarget() && std::max(0.0f, all.overlapX(screen)) * std::max(0.0f, all.overlapY(screen)) >=
                                              0.9f * (screen.x1 * screen.y1))
                    backdrops.push_back(order);
                GameObject& go = rt.gameObject();
                const engine::ui::SpriteArt* art = nullptr;
                if (g->kind() == engine::ui::Graphic::Kind::Image) {
                    const auto& img = static_cast<const engine::ui::Image&>(*g);
                    if (!img.sprite().empty()) {
                        spritesSeen.insert(img.sprite().name());
                        art = engine::ui::SpriteBook::find(img.sprite().id());
                        if (!art) faults.push_back("no picture for sprite \"" + img.sprite().name() + "\" of " + pathOf(go));
                    }
                }
                if (g->kind() == engine::ui::Graphic::Kind::Text && blank(static_cast<const engine::ui::Text&>(*g).text())) return;
                GameObject* owner = nullptr;
                engine::Component* rec = receiverAbove(&go, &owner);
                if (rec) {
                    // A control shows when any of its graphics does; its box is its own rectangle.
                    for (auto& [o, c] : owners)
                        if (o == owner) return;
                    owners.emplace_back(owner, rec);
                    auto* ort = owner->getComponent<engine::ui::RectTransform>();
                    Box b = screenBox(m, r);
                    if (ort && owner != &go) b = screenBox(ort->localToScreen(), ort->rect());
                    units.push_back({Kind::Control, owner, rec, clipped(b), pathOf(*owner), order});
                    return;
                }
                if (g->kind() == engine::ui::Graphic::Kind::Text)
                    units.push_back({Kind::Label, &go, nullptr, clipped(textBox(static_cast<const engine::ui::Text&>(*g), m, r)), pathOf(go), order});
                else if (isIcon(art))
                    units.push_back({Kind::Icon, &go, nullptr, clipped(screenBox(m, r)), pathOf(go), order});
            });
        }
        return units;
    }

    void check(TestWorld& w, const std::string& state) {
        engine::ui::UiModule& ui = w.runtime().module<engine::ui::UiModule>();
        const struct {
            int w, h;
        } sizes[3] = {{1280, 720}, {1024, 768}, {2400, 1080}};
        for (const auto& sz : sizes) {
            // Pages that apply the resolution every frame would undo a size set before the frame.
            engine::Screen::setWindowSize(sz.w, sz.h);
            const std::string where = state + " at " + std::to_string(sz.w) + "x" + std::to_string(sz.h) + ": ";
            const float px = static_cast<float>(sz.h) / 720.0f;  // one canvas unit
            std::vector<Unit> units = collect(ui);
            // Whatever lies under a backdrop that covers the screen (a pause page's, a dialog's, the
            // inventory's) is out of play until the backdrop goes: it is left out.
            std::erase_if(units, [&](const Unit& u) {
                return std::any_of(backdrops.begin(), backdrops.end(), [&](int b) { return b > u.order; });
            });
            for (std::size_t i = 0; i < units.size(); ++i) {
                const Unit& a = units[i];
                if (a.kind != Kind::Control) continue;
                controlsSeen.insert(a.path);
                if (a.box.x0 < -px || a.box.y0 < -px || a.box.x1 > static_cast<float>(sz.w) + px || a.box.y1 > static_cast<float>(sz.h) + px)
                    faults.push_back(where + a.path + " lies partly off the screen");
                const Vector2 mid{(a.box.x0 + a.box.x1) / 2, (a.box.y0 + a.box.y1) / 2};
                if (engine::Component* hit = ui.receiverAt(mid); hit != a.receiver)
                    faults.push_back(where + "a press on " + a.path + " reaches " + (hit ? pathOf(hit->gameObject()) : "nothing"));
                for (std::size_t j = 0; j < units.size(); ++j) {
                    const Unit& b = units[j];
                    if (j == i || (b.kind == Kind::Control && j < i)) continue;
                    if (isAncestor(a.go, b.go) || isAncestor(b.go, a.go)) continue;
                    if (a.box.overlapX(b.box) > px && a.box.overlapY(b.box) > px)
                        faults.push_back(where + a.path + " overlaps " + b.path);
                }
            }
        }
        engine::Screen::setWindowSize(1280, 720);
    }
};

// Whether the window would draw the named object's graphic now: on an active canvas, enabled, not
// clear, and not turned edge-on or scaled to nothing.
bool drawn(TestWorld& w, const std::string& name) {
    bool seen = false;
    for (engine::ui::Canvas* canvas : w.runtime().module<engine::ui::UiModule>().canvases()) {
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        engine::ui::UiModule::forEachInDrawOrder(*canvas, [&](engine::ui::RectTransform& rt, const engine::ui::Affine2D& m,
                                                              const engine::ui::Rect& r) {
            const engine::ui::Graphic* g = rt.graphic();
            if (rt.gameObject().name() == name && g && g->enabled() && g->color().a > 0 && !m.flattens(r)) seen = true;
        });
    }
    return seen;
}

void show(TestWorld& w, const char* name, bool on = true) {
    if (GameObject* g = w.scene().findByName(name)) g->setActive(on);
}

// Every state of one city map a player can reach, with a check in each.
void sweepCity(Sweep& sw, int map) {
    TestWorld w;
    const std::string city = map == 1 ? "DedaW01" : "DedaStage02";
    // As from the start screen: the pre-load tour, then (map 1) the start-location chooser.
    scenes::setCityTour(true);
    ASSERT_TRUE(w.loadScene(city));
    scenes::setCityTour(false);
    w.seconds(1.5f);
    sw.check(w, city + " overview");
    w.seconds(3);
    sw.check(w, city + " start-location chooser");
    if (w.scene().findByName("LocalGo") && w.scene().findByName("LocalGo")->activeInHierarchy()) w.press("LocalGo");
    w.seconds(2.5f);
    sw.check(w, city + " on foot");
    sendCityBotsAway(w.scene());  // a contest with a bot about the start would add its own toasts

    // On foot with every pop-up the on-foot HUD can show at once.
    for (const char* n : {"RewardButton", "MoneyPanel", "SavingIndicator", "RespawnUse", "ShopMarker", "BikeEnterButton",
                          "CarEnterButton", "XpToast"})
        show(w, n);
    sw.check(w, city + " on foot with its pop-ups");
    // The vehicle enter buttons stay, as beside a parked bicycle and car: the kite mode must put them away.
    for (const char* n : {"RewardButton", "SavingIndicator", "RespawnUse", "ShopMarker", "XpToast"}) show(w, n, false);

    // The dressing room; it hides the pause and options buttons and the money panel by turning them
    // edge-on, and they must not show through.
    if (engine::Script::findTarget(w.scene(), "@Save::Personaliza")) {
        const char* hidden[] = {"PauseButton", "OptionsButton", "MoneyPanel"};
        for (const char* n : hidden) EXPECT_TRUE(drawn(w, n)) << n << " is not drawn on foot";
        w.press("@Save::Personaliza");
        w.seconds(1.5f);
        for (const char* n : hidden) EXPECT_FALSE(drawn(w, n)) << n << " is drawn in the dressing room";
        sw.check(w, city + " dressing room");
        w.press("DressHud/DressPanel/DressClose");
        w.seconds(1);
    }

    w.press("@Menu::BarOn");
    w.frames(2);
    sw.check(w, city + " options bar");
    w.press("@Menu::BarOn");
    w.frames(2);

    // The chest's cash button and the map screen.
    Menu::bau = 1;
    w.frames(2);
    sw.check(w, city + " at the ad chest");
    Menu::bau = 0;
    Piso::map = true;
    w.frames(2);
    sw.check(w, city + " map screen");
    Piso::map = false;
    w.frames(2);

    // The console, revealed by five presses of its hidden target.
    for (int k = 0; k < 5; ++k) w.press("@Menu::ConsoleOn");
    w.frames(1);
    sw.check(w, city + " console button");
    w.press("@Menu::DevOn");
    w.frames(1);
    sw.check(w, city + " console");
    show(w, "ConsolePanel", false);
    show(w, "ConsoleButton", false);

    // The duel challenge, and in the arena the hint by the kite button.
    show(w, "X1Dialog");
    sw.check(w, city + " duel challenge");
    show(w, "X1Dialog", false);
    show(w, "X1LaunchHint");
    show(w, "X1Hud");
    sw.check(w, city + " duel arena");
    show(w, "X1LaunchHint", false);
    show(w, "X1Hud", false);

    // Kite mode: the inventory, the flight, the tangle, walking with the kite.
    w.press("@MovPlayer::InventOn");
    w.frames(2);
    sw.check(w, city + " kite inventory");
    w.press("@Invent::InvReady");
    w.frames(2);
    w.down("@Eixo::vaiOn");
    w.seconds(3);
    w.up("@Eixo::vaiOn");
    w.frames(2);
    sw.check(w, city + " kite flying");
    // In the free view, walking with the kite turns the kite-view icon edge-on: it is not drawn.
    const int view = CamPipa::ang;
    CamPipa::ang = 2;
    w.frames(2);
    EXPECT_TRUE(drawn(w, "KiteViewIcon")) << "the kite-view icon in the free view";
    Eixo::anda = true;
    w.frames(2);
    EXPECT_FALSE(drawn(w, "KiteViewIcon")) << "the kite-view icon while walking with the kite";
    Eixo::anda = false;
    CamPipa::ang = view;
    w.frames(2);
    show(w, "TutoOverlay");
    sw.check(w, city + " kite tutorial");
    w.press("@Tuto::FechaTuto");
    w.frames(2);
    Eixo::embol = 1;
    w.frames(2);
    show(w, "TugPanel");
    show(w, "WalkBack");
    sw.check(w, city + " tangle");
    Eixo::embol = 0;
    w.frames(2);

    // The duel's own HUD over the flight.
    for (const char* n : {"X1Hud", "X1Headline", "X1Fight", "X1Warning", "X1Closing", "X1LaunchHint"}) show(w, n);
    sw.check(w, city + " duel");
    for (const char* n : {"X1Hud", "X1Headline", "X1Fight", "X1Warning", "X1Closing", "X1LaunchHint"}) show(w, n, false);

    // The pause pages.
    w.press("@Menu::PauseOn");
    w.frames(2);
    sw.check(w, city + " pause page 1");
    w.press("@Menu::ConfirSair");
    w.frames(1);
    sw.check(w, city + " exit confirmation");
    w.press("@Menu::CancelSair");
    w.press("@Menu::Options");
    w.frames(2);
    sw.check(w, city + " pause page 2");
    const char* pages[4] = {"@Menu::GameP", "@Menu::Controle", "@Menu::Som", "@Menu::Graficos"};
    for (int k = 0; k < 4; ++k) {
        w.press(pages[k]);
        w.frames(2);
        sw.check(w, city + " pause page " + std::to_string(3 + k));
        w.press("@Menu::SaiTela");
        w.frames(1);
    }
    w.press("@Menu::SaiTela");
    w.frames(1);
    w.press("@Menu::Resume");
    w.frames(2);

    // Riding: the bicycle's and the car's canvases.
    for (int mode : {2, 3}) {
        MovPlayer::movAct = mode;
        Menu::movOff = 2;
        w.frames(3);
        sw.check(w, city + (mode == 2 ? " on the bicycle" : " in the car"));
    }
    MovPlayer::movAct = 0;
    Menu::movOff = 0;
    w.frames(3);

    // The shop (the kite button inside a shop zone) with each of its pages, the editor among them.
    Invent::areaBuy = 1;
    w.frames(2);
    show(w, "KiteButton");
    w.press("HUD/HudMain/KiteButton");
    w.frames(3);
    for (const char* tab : {"@Compra::PipaEdit", "@Compra::RaiaEdit", "@Compra::PipasEx", "@Compra::Titan", "@Compra::RabiInv",
                            "@Compra::LinEdit", "@Compra::CarrEdit"}) {
        if (!engine::Script::findTarget(w.scene(), tab)) continue;
        w.press(tab);
        w.frames(2);
        sw.check(w, city + " shop " + std::string(tab + 9));
    }
    if (engine::Script::findTarget(w.scene(), "@Editpip::AjusteEdit")) {
        w.press("@Compra::PipaEdit");
        w.press("@Editpip::AjusteEdit");
        w.frames(2);
        sw.check(w, city + " kite editor shape");
    }
    Invent::areaBuy = 0;

}

}  // namespace

TEST(HudLayout, EveryCanvasOfEverySceneHasPicturesAndNoOverlaps) {
    Sweep sw;
    {
        TestWorld w;
        ASSERT_TRUE(w.loadScene("Boot"));
        w.frames(2);
        sw.check(w, "boot report");
        w.press("@Hard::Pula");
        w.frames(2);
        sw.check(w, "boot welcome");
    }
    {
        TestWorld w;
        ASSERT_TRUE(w.loadScene("IniTela"));
        w.frames(1);
        sw.check(w, "start splash");
        w.seconds(1.2f);
        sw.check(w, "start menu");
        const char* panels[] = {"@TelaIni::Single", "@TelaIni::Multi", "@TelaIni::Extra"};
        for (const char* p : panels) {
            w.press(p);
            w.frames(2);
            sw.check(w, std::string("start ") + (p + 10));
            w.press("@TelaIni::Volta");
            w.frames(2);
        }
        w.press("@TelaIni::Opt");
        w.frames(2);
        sw.check(w, "start options");
        for (const char* p : {"@TelaIni::Gplay", "@TelaIni::Control", "@TelaIni::Som", "@TelaIni::Gfx"}) {
            w.press(p);
            w.frames(2);
            sw.check(w, std::string("start ") + (p + 10));
            w.press("@TelaIni::Volta");
            w.frames(2);
        }
        w.press("@TelaIni::Volta");
        w.frames(2);
        w.press("@TelaIni::ConfSair");
        w.frames(2);
        sw.check(w, "start exit confirmation");
    }
    sweepCity(sw, 1);
    sweepCity(sw, 2);

    std::ostringstream out;
    for (const std::string& f : sw.faults) out << "  " << f << "\n";
    EXPECT_TRUE(sw.faults.empty()) << sw.faults.size() << " faults:\n" << out.str();
    // The walk reached the game's controls: the city's flight, pause and shop controls among them.
    for (const char* must : {"MenuHud/PauseButton", "HUD/HudKite/Pull", "HUD/HudCommon/MoveStick", "MenuHud/PausePage6/BackButton6",
                             "InventHud/InventPanel/LaunchButton", "ChooserHud/LocalPanel/LocalGo", "InventHud/InventPanel/ShopTabs/TabLine",
                             "DressHud/DressPanel/DressSkin", "DuelHud/X1Dialog/X1Accept", "MenuHud/OptionsBar/BarVolMais",
                             "HUD/HudBike/VehicleLookFrame/VehicleLookStick", "HUD/HudKite/WalkBack", "MenuHud/ConsoleButton",
                             "MenuHud/TutoOverlay/TutoClose", "StartHud/MapPanel/StartButton", "BootHud/SkipButton"})
        EXPECT_TRUE(sw.controlsSeen.count(must)) << must << " was never on screen";
    // Every sprite the game has made is in the table.
    for (const std::string& n : engine::ui::SpriteBook::namesInUse())
        EXPECT_NE(engine::ui::SpriteBook::find(engine::Tag(n)), nullptr) << "sprite \"" << n << "\" has no picture";
}
