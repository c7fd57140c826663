// The kite inventory and what hangs on the player's trigger volume: the inventory screen (eight kite
// slots, the tail length and colour controls, launch and close), the player's pickup and hit sounds,
// the hit anchor and the area respawn points of the hit-and-respawn sequence, the zone buttons and
// the pedestrian obstacle; and the HUD of the money, experience and levels (the experience toast,
// the bonus panel with its flying coins, the level-up banner and the progress labels).
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/bots/BotRoster.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/kite/Rabi.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Car.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/KiteLaunch.h"

namespace scenes::city {

namespace {

constexpr int kSlots = 8;

std::string kitePrint(int slot) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "KitePrint%02d", slot);
    return buf;
}

template <class T>
T* componentIn(engine::Scene& s) {
    return s.findComponent<T>();
}

// The inventory panel: the one the kite controls already placed (it carries the kite body's bridle
// sliders and the kite body's launch binding) or a fresh one.
GameObject& inventoryPanel(City& c) {
    engine::Scene& s = c.scene;
    if (GameObject* old = s.findByName("InventControl"))
        if (auto* standIn = old->getComponent<KiteLaunch>()) standIn->setEnabled(false);
    if (GameObject* p = s.findByName("InventPanel")) return *p;
    GameObject& p = inventoryScreen(s);
    p.setActive(false);
    return p;
}

engine::ui::Button& panelButton(City& c, GameObject& panel, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                                const char* label, const char* sprite) {
    if (GameObject* g = c.scene.findByName(name))
        if (auto* b = g->getComponent<engine::ui::Button>()) return *b;
    return button(c.scene, name, &panel, anchor, pos, size, kButton, label, sprite);
}

void buildScreen(City& c, Invent& inv, GameObject& panel) {
    engine::Scene& s = c.scene;
    Pipa* pipa = componentIn<Pipa>(s);
    Rabi* rabi = c.kite ? c.kite->gameObject().getComponent<Rabi>() : nullptr;

    // Kite slots across the top; the highlight behind them breathes while the screen is open.
    auto& highlight = image(s, "SlotHighlight", &panel, kTop, {0, -200}, {8 * 110 + 20, 120}, Color{1, 0.85f, 0.3f, 0.5f});
    highlight.setRaycastTarget(false);
    inv.rawT = {&highlight.rectTransform()};
    inv.slotRaw.assign(kSlots + 1, nullptr);
    void (Invent::*slots[kSlots])() = {&Invent::Slot01, &Invent::Slot02, &Invent::Slot03, &Invent::Slot04,
                                       &Invent::Slot05, &Invent::Slot06, &Invent::Slot07, &Invent::Slot08};
    for (int i = 1; i <= kSlots; ++i) {
        auto& rt = rect(s, "KiteSlot" + std::to_string(i), &panel, kTop, {-385.0f + 110.0f * float(i - 1), -200}, {100, 100});
        auto& raw = rt.gameObject().addComponent<engine::ui::RawImage>();
        raw.setTexture(engine::Tag(kitePrint(i)));
        auto& b = rt.gameObject().addComponent<engine::ui::Button>();
        void (Invent::*fn)() = slots[i - 1];
        Invent* target = &inv;
        b.onClick.bind("Invent::Slot0" + std::to_string(i), [target, fn] { (target->*fn)(); });
        inv.slotRaw[static_cast<std::size_t>(i)] = &raw;
    }
    // The raia prints carry an optional tail.
    inv.lista = {engine::Tag(kitePrint(7)), engine::Tag(kitePrint(8))};

    // Launch and close.
    engine::ui::Button& launch = panelButton(c, panel, "LaunchButton", kCentre, {-90, -300}, {260, 90}, nullptr, "LaunchIcon");
    launch.onClick.clear();
    UI_BIND(launch.onClick, &inv, Invent, InvReady);
    if (c.mov) UI_BIND(launch.onClick, c.mov, MovPlayer, PipOn);
    if (pipa) UI_BIND(launch.onClick, pipa, Pipa, Retoma);
    engine::ui::Button& close = panelButton(c, panel, "CloseInvent", kTopRight, {-80, -80}, {90, 90}, nullptr, "CloseIcon");
    close.onClick.clear();
    UI_BIND(close.onClick, &inv, Invent, FechaInv);

    if (!rabi) return;
    // The tail: length buttons with their indicator pieces, the ribbon swatches, the colours and the
    // optional-tail switch, down the left side.
    rabi->packFita.assign(Rabi::kPoints, nullptr);
    void (Rabi::*lengths[6])() = {&Rabi::Sess08, &Rabi::Sess10, &Rabi::Sess12, &Rabi::Sess14, &Rabi::Sess16, &Rabi::Sess18};
    for (int k = 0; k < 6; ++k) {
        const int n = 8 + 2 * k;
        char name[16];
        std::snprintf(name, sizeof name, "TailLen%02d", n);
        engine::ui::Button& b = button(s, name, &panel, {0, 0.5f}, {180.0f + 70.0f * float(k), -60}, {60, 60}, kButton, nullptr, "TailLength");
        void (Rabi::*fn)() = lengths[k];
        b.onClick.bind(std::string("Rabi::Sess") + (n < 10 ? "0" : "") + std::to_string(n), [rabi, fn] { (rabi->*fn)(); });
        auto& piece = image(s, std::string(name) + "Piece", &b.gameObject(), kCentre, {0, 40}, {50, 10}, Color{1, 0.9f, 0.3f, 1});
        piece.setRaycastTarget(false);
        rabi->packFita[static_cast<std::size_t>(n)] = &piece.gameObject();
    }
    rabi->img.clear();
    for (int k = 0; k <= 8; ++k) {
        auto& sw = image(s, "TailSwatch" + std::to_string(k), &panel, {0, 0.5f}, {180.0f + 30.0f * float(k), -120}, {24, 24},
                         rabi->fita ? rabi->fita->color() : Color::white());
        sw.setRaycastTarget(false);
        rabi->img.push_back(&sw);
    }
    for (int n = 1; n <= 12; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "TailColour%02d", n);
        const Color col = static_cast<std::size_t>(n) < rabi->cor.size() ? rabi->cor[static_cast<std::size_t>(n)] : Color::white();
        engine::ui::Button& b = button(s, name, &panel, {0, 0.5f}, {180.0f + 50.0f * float((n - 1) % 6), -165.0f - 50.0f * float((n - 1) / 6)},
                                       {44, 44}, col, nullptr);
        void (Rabi::*fn)() = Rabi::kColourButtons[n - 1];
        char bound[16];
        std::snprintf(bound, sizeof bound, "Rabi::Cor%02d", n);
        b.onClick.bind(bound, [rabi, fn] { (rabi->*fn)(); });
    }
    engine::ui::Button& raia = button(s, "TailOptional", &panel, {0, 0.5f}, {210, -285}, {120, 60}, kButton, nullptr, "RaiaTail");
    UI_BIND(raia.onClick, rabi, Rabi, RaiaRabi);
    rabi->raiaStats = &label(s, "TailOptionalStats", &raia.gameObject(), kCentre, {0, 0}, {120, 60}, 30, "X");
}

void buildEconomyHud(City& c) {
    Menu* menu = c.menu;
    if (!menu) return;
    engine::Scene& s = c.scene;
    GameObject* hud = s.findByName("MenuHud");
    if (!hud) hud = c.hud;

    // The experience toast flies in from the right, stops, and leaves to the right again.
    GameObject& toast = image(s, "XpToast", hud, kCentre, {1200, 220}, {260, 64}, Color{0.1f, 0.35f, 0.15f, 0.85f}, "XpIcon").gameObject();
    menu->xpRect = toast.getComponent<engine::ui::RectTransform>();
    menu->xpNv[0] = &label(s, "XpToastText", &toast, kCentre, {0, 0}, {240, 60}, 28);
    toast.setActive(false);
    menu->xpGo = &toast;

    // Progress labels, top centre.
    GameObject& badge = image(s, "LevelBadge", hud, kTop, {0, -40}, {300, 56}, Color{0, 0, 0, 0.45f}).gameObject();
    menu->xpNv[2] = &label(s, "LevelLabel", &badge, {0, 0.5f}, {40, 0}, {70, 50}, 30);
    menu->xpNv[1] = &label(s, "XpLabel", &badge, {1, 0.5f}, {-110, 0}, {200, 50}, 22);

    // The bonus panel: three coins fly from the left to the money panel while the rays turn.
    GameObject& bonus = panel(s, "BonusPanel", hud).gameObject();
    const Vector2 rays[3] = {{0, 0}, {0, 0}, {0, 0}};
    for (std::size_t k = 0; k < 3; ++k) {
        auto& ray = image(s, "BonusRay" + std::to_string(k), &bonus, kCentre, rays[k], {420, 420}, Color{1, 0.9f, 0.4f, 0.25f}, "Rays");
        ray.setRaycastTarget(false);
        ray.rectTransform().setLocalRotationZ(40.0f * float(k));
        menu->bn[3 + k] = &ray.rectTransform();
    }
    for (std::size_t k = 0; k < 3; ++k) {
        auto& target = rect(s, "CoinTarget" + std::to_string(k), &bonus, kCentre, {440.0f + 30.0f * float(k), 310}, {10, 10});
        menu->tgt[k] = &target;
        auto& coin = image(s, "BonusCoin" + std::to_string(k), &bonus, kCentre, {-520, 220}, {70, 70}, Color{1, 0.8f, 0.1f, 1}, "CoinIcon");
        coin.setRaycastTarget(false);
        menu->bn[k] = &coin.rectTransform();
    }
    bonus.setActive(false);
    menu->bonusGo = &bonus;

    // The level-up banner drops in from above and goes back up after 3 s.
    GameObject& banner = image(s, "LevelBanner", hud, kCentre, {0, 800}, {520, 140}, Color{0.15f, 0.2f, 0.5f, 0.9f}, "LevelUp").gameObject();
    menu->lvlRect = banner.getComponent<engine::ui::RectTransform>();
    menu->lvlTxt = &label(s, "LevelBannerText", &banner, kCentre, {0, -10}, {400, 100}, 64);
    banner.setActive(false);
    menu->lvlGo = &banner;
    menu->fxTgt[0] = &point(s, "BonusSparkleSpot", hud, Vector3{}).transform();
}

}  // namespace

void buildInventory(City& c) {
    engine::Scene& s = c.scene;
    if (!c.avatar) return;
    GameObject& av = *c.avatar;
    MovPlayer* mov = c.mov;

    // The player's trigger volume for the inventory, on a body of its own so each contact reaches it
    // once (the avatar's controller would report the same touches again).
    GameObject& trig = point(s, "InventTrig", &av, Vector3{0, 3, 0});
    auto& box = trig.addComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    box.setSize(Vector3{2, 6, 2});
    trig.addComponent<engine::Rigidbody>().setIsKinematic(true);
    Invent& inv = trig.addComponent<Invent>();
    inv.teleP = {&av.transform()};

    auto& pickup = trig.addComponent<engine::AudioSource>();
    auto& hitSrc = trig.addComponent<engine::AudioSource>();
    inv.aud = {&pickup, &hitSrc};
    inv.som = {engine::AudioClip::make("BonusPick", 0.5f, engine::SoundKind::Chirp, 700, 1500),
               engine::AudioClip::make("KitePick", 0.3f, engine::SoundKind::Tone, 880),
               engine::AudioClip::make("Hit", 0.9f, engine::SoundKind::Noise, 180)};

    // Anchors of the hit: the anchor the thrown body drifts to, the traffic cars' points and the
    // vehicle crash point.
    inv.atrop.assign(11, nullptr);
    inv.atrop[0] = &point(s, "HitAnchor", nullptr, c.layout.playerStart).transform();
    for (int n = 1; n <= 4; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Car%02dmov", n);
        if (GameObject* car = s.findByName(name)) inv.atrop[static_cast<std::size_t>(n)] = &point(s, "HitPoint", car, Vector3{0, 1, 4}).transform();
    }
    GameObject* vehicle = s.findByName("MyBike");
    inv.atrop[10] = &point(s, "CrashAnchor", vehicle, vehicle ? Vector3{0, 1, 3} : c.layout.playerStart).transform();

    // Where the sequence puts the player back: one point per area value (0 before any area), and
    // the camera's follow body, which jumps along instead of sweeping across the city.
    inv.areaResp.assign(21, nullptr);
    GameObject& resp = s.create("AreaRespawns");
    for (int a = 0; a <= 12; ++a) {
        char name[16];
        std::snprintf(name, sizeof name, "AreaResp%02d", a);
        GameObject& p = point(s, name, &resp, c.layout.playerStart);
        p.transform().setEulerAngles(Vector3{0, c.layout.playerYaw, 0});
        inv.areaResp[static_cast<std::size_t>(a)] = &p.transform();
    }
    if (mov && !mov->cam.empty()) inv.areaResp[20] = mov->cam[0];

    // Kite copies the player picks up.
    inv.clone.assign(31, nullptr);
    inv.clone[0] = s.findByName("MeuClone");
    for (int b = 1; b <= 10; ++b) {
        const BotSettings& st = bots::settings(b);
        inv.clone[static_cast<std::size_t>(b)] = s.findByName(st.landedClone);
        inv.clone[static_cast<std::size_t>(20 + b)] = s.findByName(st.caughtClone);
    }
    inv.hide = {c.canv[2]};

    // Zone buttons on the main canvas: the respawn pad's use button, the shop zone marker and the
    // vehicle enter buttons (their actions belong to the areas and the vehicles).
    engine::ui::Button& use = button(s, "RespawnUse", c.canv[0], Vector2{1, 0}, {-200, 250}, {100, 100}, kButton, nullptr, "UseIcon");
    use.setInteractable(false);
    use.gameObject().setActive(false);
    auto& marker = image(s, "ShopMarker", c.canv[0], kTop, {0, -190}, {90, 90}, Color{1, 0.85f, 0.2f, 1}, "ShopIcon");
    marker.setRaycastTarget(false);
    marker.gameObject().setActive(false);
    inv.btnGo = {nullptr, &use.gameObject(), &marker.gameObject()};
    inv.useBt = &use;
    engine::ui::Button& bike = button(s, "BikeEnterButton", c.canv[0], Vector2{1, 0}, {-400, 110}, {100, 100}, kButton, nullptr, "BikeIcon");
    engine::ui::Button& car = button(s, "CarEnterButton", c.canv[0], Vector2{1, 0}, {-520, 110}, {100, 100}, kButton, nullptr, "CarIcon");
    bike.gameObject().setActive(false);
    car.gameObject().setActive(false);
    inv.btnVeic = {&bike.gameObject(), &car.gameObject()};
    auto& obst = av.addComponent<engine::NavMeshObstacle>();
    obst.setEnabled(false);
    inv.obst = &obst;

    // The screen and the preview light.
    GameObject& screen = inventoryPanel(c);
    inv.invPack = &screen;
    if (Pipa* pipa = componentIn<Pipa>(s)) {
        inv.pipRaia.assign(pipa->pipRaia.begin(), pipa->pipRaia.end());
        inv.myMat = pipa->mat[0];
    } else if (c.kite) {
        if (auto* r = c.kite->gameObject().getComponent<engine::Renderer>()) inv.myMat = r->material();
    }
    if (inv.myMat) inv.myMat->setMainTexture(kitePrint(1));
    GameObject& light = point(s, "KitePreviewLight", &av, Vector3{0, 8, 6});
    auto& lamp = light.addComponent<engine::Light>(engine::LightType::Point);
    lamp.setIntensity(1.5f);
    lamp.setRange(8);
    lamp.setEnabled(false);
    inv.luzPip = &lamp;
    buildScreen(c, inv, screen);

    // The components the screen switches: 0 makes a flag-started hit audible (the bicycle, whose
    // crashes raise the flag), 1 the shop (3, the editor, and 2, the tutorial overlay, join when
    // they exist).
    inv.mono.assign(4, nullptr);
    inv.mono[0] = componentIn<Bike>(s);
    inv.mono[1] = componentIn<Compra>(s);

    buildEconomyHud(c);
}

}  // namespace scenes::city
