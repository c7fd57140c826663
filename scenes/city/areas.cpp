// The city areas and the way into the city: the player's zone sensor (areas, wind, map limits and
// the other named zones, the duel opponent's spawn zones, the city bots' challenge), the twelve area
// zones with their props and respawn points, the zones of the layout, the map limits, the money save
// and dressing-room buttons, and the session start with its pre-load tour, the start-location
// chooser and fast travel.
#include <array>
#include <utility>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/bots/control/BotEixo.h"
#include "game/bots/control/BotFlyer.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/Optz.h"
#include "game/session/Save.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Car.h"
#include "game/world/Carros.h"
#include "game/world/ExCol.h"
#include "game/world/Locked.h"
#include "game/world/Movement.h"
#include "game/world/Piso.h"
#include "scenes/city/City.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/FightLayout.h"
#include "scenes/city/Props.h"

using engine::Quaternion;

namespace scenes {

namespace {
bool gCityTour = false;
int gBotCopies = 0;
}  // namespace

void setCityTour(bool on) { gCityTour = on; }
bool cityTour() { return gCityTour; }

void setBotCopies(int copies) { gBotCopies = copies > 0 ? copies : 0; }
int botCopies() { return gBotCopies; }

}  // namespace scenes

namespace scenes::city {

namespace {

// The chooser stands above the cinematic bars (Menu's canvas is at 10): it is shown with the
// controls off.
constexpr int kChooserSortOrder = 11;

// The map-limit pop-up: a short note at the top of the screen that removes itself.
engine::Template limitPopup() {
    return engine::Template("LimitPopup", [](engine::Scene& s) -> GameObject& {
        GameObject& g = s.create("LimitPopup");
        auto& rt = engine::ui::ensureRectTransform(g);
        rt.setAnchors(Vector2{0.5f, 1}, Vector2{0.5f, 1});
        rt.setSizeDelta(Vector2{420, 80});
        // The panel that wobbles, with the sign and the note; the pop-up goes just after 2 s.
        auto& panelRt = rect(s, "LimitPopupPanel", &g, kCentre, {0, 0}, {420, 80});
        auto& img = panelRt.gameObject().addComponent<engine::ui::Image>();
        img.setColor(Color{0.9f, 0.3f, 0.2f, 0.85f});
        img.setRaycastTarget(false);
        image(s, "LimitPopupIcon", &panelRt.gameObject(), Vector2{0, 0.5f}, {40, 0}, {56, 56}, Color::white(), "LimitIcon")
            .setRaycastTarget(false);
        auto& lock = g.addComponent<Locked>();
        lock.child = &panelRt;
        lock.txt = &label(s, "LimitPopupText", &panelRt.gameObject(), kCentre, {30, 0}, {340, 60}, 24);
        return g;
    });
}

// What every area change leaves at the five spots around the avenue: a puff of leaves that fades.
engine::Template areaPuff() {
    return engine::Template("AreaPuff", [](engine::Scene& s) -> GameObject& {
        GameObject& g = mesh(s, "AreaPuff", nullptr, engine::PrimitiveMesh::Sphere, Vector3{}, Vector3{1.2f, 0.6f, 1.2f},
                             Color{0.45f, 0.65f, 0.3f, 0.7f});
        g.addComponent<Movement>().movementVector = Vector3{0.9f, 0.5f, 0.3f};  // the leaves blow off
        engine::destroy(g, 1.5f);
        return g;
    });
}

Vector3 yawOffset(const AreaSpot& a, const Vector3& local) {
    return a.start + Quaternion::Euler(0, a.startYaw, 0) * local;
}

GameObject& spotAt(engine::Scene& s, const std::string& name, GameObject* parent, const Vector3& p, float yaw) {
    GameObject& g = point(s, name, parent, p);
    g.transform().setEulerAngles(Vector3{0, yaw, 0});
    return g;
}

// The start-location chooser panel with its picture, name and the three buttons.
GameObject& chooserPanel(City& c, Optz& optz) {
    engine::Scene& s = c.scene;
    GameObject& canvas = s.create("ChooserHud");
    canvas.addComponent<engine::ui::Canvas>().setSortOrder(kChooserSortOrder);
    GameObject& panelGo = image(s, "LocalPanel", &canvas, kBottom, {0, 170}, {640, 300}, kPanel, "LocalFrame").gameObject();
    optz.imgLocal = &image(s, "LocalPicture", &panelGo, kCentre, {0, 40}, {300, 170}, Color::white());
    optz.imgLocal->setRaycastTarget(false);
    optz.txt = &label(s, "LocalName", &panelGo, kCentre, {0, -80}, {460, 50}, 30);
    engine::ui::Button& prev = button(s, "LocalPrev", &panelGo, kCentre, {-250, 40}, {90, 90}, kButton, nullptr, "ArrowLeft");
    UI_BIND(prev.onClick, &optz, Optz, LocalVem);
    engine::ui::Button& next = button(s, "LocalNext", &panelGo, kCentre, {250, 40}, {90, 90}, kButton, nullptr, "ArrowRight");
    UI_BIND(next.onClick, &optz, Optz, LocalVai);
    engine::ui::Button& go = button(s, "LocalGo", &panelGo, kCentre, {0, -130}, {220, 60}, kButton, nullptr, "PlayIcon");
    UI_BIND(go.onClick, &optz, Optz, Escolhido);
    if (c.menu) {
        UI_BIND(prev.onClick, c.menu, Menu, Bip00);
        UI_BIND(next.onClick, c.menu, Menu, Bip00);
        UI_BIND(go.onClick, c.menu, Menu, Bip02);
    }
    panelGo.setActive(false);
    return panelGo;
}

}  // namespace

void buildAreas(City& c) {
    engine::Scene& s = c.scene;
    if (!c.avatar || !c.mov) return;
    GameObject& av = *c.avatar;
    MovPlayer& mov = *c.mov;
    const Layout& L = c.layout;

    // The player's zone sensor: a volume from just above the feet to above the head, on a body of
    // its own so each zone reaches it once (the avatar's controller would report the same touches).
    // It reaches a little beyond the controller's capsule, so walking up to a bot's flyer touches it.
    GameObject& sensor = point(s, "AreaSensor", &av, Vector3{0, 3.05f, 0});
    auto& sensorBox = sensor.addComponent<engine::BoxCollider>();
    sensorBox.setIsTrigger(true);
    sensorBox.setSize(Vector3{7, 5.9f, 7});
    sensor.addComponent<engine::Rigidbody>().setIsKinematic(true);
    Save& save = sensor.addComponent<Save>();

    // The area zones and each area's objects and prop spots.
    GameObject& zones = s.create("AreaZones");
    GameObject& props = s.create("AreaProps");
    const int areas = static_cast<int>(L.areas.size());
    save.areaGo.assign(13, nullptr);
    save.localVento.assign(13, nullptr);
    save.barraca.assign(13, nullptr);
    save.bkResp.assign(13, nullptr);
    save.ljInt.assign(4, nullptr);
    save.transiGo.assign(13, nullptr);
    for (int n = 1; n <= areas && n <= 12; ++n) {
        const AreaSpot& a = L.areas[static_cast<std::size_t>(n - 1)];
        trigger(s, numbered("A", n), &zones, a.center, a.size);
        // The area's own object: a signpost at its start location, shown only in that area.
        GameObject& sign = box(s, numbered("AreaSign", n), &props, yawOffset(a, Vector3{-5, 3, 6}), Vector3{0.3f, 6, 0.3f},
                               Color{0.9f, 0.8f, 0.3f, 1});
        box(s, numbered("AreaSignBoard", n), &sign, Vector3{0, 0.4f, 0}, Vector3{8, 0.2f, 0.1f}, Color{0.2f, 0.35f, 0.7f, 1});
        sign.setActive(false);
        save.areaGo[static_cast<std::size_t>(n)] = &sign;
        save.localVento[static_cast<std::size_t>(n)] = &point(s, numbered("WindSpot", n), &props, yawOffset(a, Vector3{7, 0, 8})).transform();
        save.barraca[static_cast<std::size_t>(n)] = &spotAt(s, numbered("StallSpot", n), &props, yawOffset(a, Vector3{-10, 0, -4}), a.startYaw).transform();
        save.bkResp[static_cast<std::size_t>(n)] = &spotAt(s, numbered("BikeSpot", n), &props, yawOffset(a, Vector3{5, 1.2f, -5}), a.startYaw).transform();
        // Three coins ahead of the start location, on the open ground kept clear in front of it.
        for (int k = 0; k < 3; ++k)
            coin(s, numbered("Coin", 10 * n + k + 1, 3), &props, yawOffset(a, Vector3{-5.0f + 5.0f * static_cast<float>(k), 1.2f, 13.0f + 2.0f * static_cast<float>(k % 2)}));
        if (n == 2 || n == 3)
            save.ljInt[static_cast<std::size_t>(n)] = &spotAt(s, numbered("ShopSpot", n), &props, yawOffset(a, Vector3{-14, 0, 14}), a.startYaw).transform();
    }
    // The props that follow the player from area to area: each a root at ground level that the
    // area change moves, with its shape above it.
    // The wind sock starts at the start area's wind spot, beside the player (on the start itself its
    // pole went up through the player's head).
    GameObject& windObj =
        point(s, "WindObject", nullptr, L.playerStart + Quaternion::Euler(0, L.playerYaw, 0) * Vector3{7, 0, 8});
    GameObject& sock = box(s, "WindSock", &windObj, Vector3{0, 4, 0}, Vector3{0.2f, 8, 0.2f}, Color{0.8f, 0.8f, 0.8f, 1});
    box(s, "WindSockFlag", &sock, Vector3{0, 0.45f, 0.4f}, Vector3{0.6f, 0.05f, 0.4f}, Color{1, 0.4f, 0.1f, 1});
    save.localVento[0] = &windObj.transform();
    GameObject& stall = point(s, "Stall", nullptr, L.playerStart + Vector3{-10, 0, -4});
    box(s, "StallBody", &stall, Vector3{0, 1.5f, 0}, Vector3{4, 3, 2.5f}, Color{0.85f, 0.35f, 0.3f, 1});
    save.barraca[0] = &stall.transform();
    save.bkResp[0] = &point(s, "BikeRespawn", nullptr, L.playerStart).transform();
    GameObject& shop = point(s, "ShopInterior", nullptr, L.playerStart + Vector3{-14, 0, 14});
    box(s, "ShopInteriorBody", &shop, Vector3{0, 2, 0}, Vector3{6, 4, 6}, Color{0.6f, 0.5f, 0.4f, 1});
    save.ljInt[0] = &shop.transform();
    // The five spots around the start where each area change leaves its puff.
    save.colPref = areaPuff();
    s.keepTemplate(save.colPref);
    save.bot.assign(6, nullptr);
    for (int k = 1; k <= 5; ++k)
        save.bot[static_cast<std::size_t>(k)] =
            &point(s, numbered("PuffSpot", k, 1), &props, L.playerStart + Vector3{-12.0f + 6.0f * static_cast<float>(k - 1), 0.6f, 18}).transform();

    // The layout's zones. The transitions get an object each that shows while the player is inside.
    GameObject& named = s.create("Zones");
    for (const Zone& z : L.zones) {
        GameObject& g = trigger(s, z.name, &named, z.center, z.size, z.tag);
        int k = 0;
        if (std::sscanf(z.name, "Ts%d", &k) == 1 && k >= 1 && k <= 12) {
            GameObject& lamp = box(s, numbered("Transition", k), nullptr, z.center + Vector3{0, 3.5f, 0}, Vector3{z.size.x, 0.3f, 0.6f},
                                   Color{1, 0.95f, 0.6f, 1});
            lamp.setActive(false);
            save.transiGo[static_cast<std::size_t>(k)] = &lamp;
        }
        if (z.tag && std::string(z.tag) == "Pipa")
            box(s, std::string(z.name) + "Kiosk", &g, Vector3{0, 0, 0}, Vector3{1, 1, 1}, Color{0.2f, 0.7f, 0.4f, 1});
        if (z.tag && std::string(z.tag) == "Finish")
            box(s, std::string(z.name) + "Pit", &g, Vector3{0, -0.4f, 0}, Vector3{1, 0.1f, 1}, Color{0.1f, 0.1f, 0.1f, 1});
    }

    // The duel's zones: the pre-load zone around the opponent's first spawn zone, and the spawn zones.
    const FightLayout& fight = fightLayout(L.map);
    if (!fight.proZones.empty())
        trigger(s, "ProLoad", &named, fight.proZones.front().spot + Vector3{0, kProZoneMiddle, 0},
                Vector3{kProLoadSize, kProZoneHeight, kProLoadSize});
    for (const ProZone& z : fight.proZones)
        trigger(s, z.name, &named, z.spot + Vector3{0, kProZoneMiddle, 0}, Vector3{kProZoneSize, kProZoneHeight, kProZoneSize});

    // The map limits send the player back to a point just inside the edge, facing the city.
    const Vector3 returns[5] = {{}, {30, kGround + 0.05f, 512}, {994, kGround + 0.05f, 512}, {512, kGround + 0.05f, 30}, {512, kGround + 0.05f, 994}};
    const float returnYaw[5] = {0, 90, -90, 0, 180};
    save.lmtT.assign(5, nullptr);
    for (int k = 1; k <= 4; ++k) save.lmtT[static_cast<std::size_t>(k)] = &spotAt(s, numbered("LmtBack", k), &props, returns[k], returnYaw[k]).transform();
    GameObject* bike = s.findByName("MyBike");
    GameObject* car = s.findByName("MyCar");
    save.euT = {&av.transform(), bike ? &bike->transform() : nullptr, car ? &car->transform() : nullptr};
    save.fx = limitPopup();
    s.keepTemplate(save.fx);
    save.tgtFx = &rect(s, "LimitPopupSpot", c.canv[0], Vector2{0.5f, 1}, {0, -280}, {10, 10});  // under the money panel and the shop marker

    // Cameras: the orbit rig's far clip is what the zones set; the kite and vehicle rigs copy it.
    save.fLook = mov.fLook;
    save.cam.assign(3, nullptr);
    for (int k = 1; k <= 2; ++k)
        if (GameObject* rig = static_cast<std::size_t>(k + 1) < mov.camPack.size() ? mov.camPack[static_cast<std::size_t>(k + 1)] : nullptr)
            save.cam[static_cast<std::size_t>(k)] = rig->getComponent<engine::CameraRig>();
    save.mono = {nullptr, nullptr, s.findComponent<Bike>(), s.findComponent<Car>()};
    save.extraPack = {nullptr};

    // The saving indicator and the two buttons on the on-foot canvas.
    GameObject& saving = image(s, "SavingIndicator", c.canv[0], kTopRight, {-170, -120}, {220, 50}, Color::black(), "SavingPanel").gameObject();
    save.saveTxt = &label(s, "SavingText", &saving, kCentre, {20, 0}, {180, 44}, 24);
    saving.setActive(false);
    save.txt = &saving;
    GameObject* onFoot = c.canv[1] ? c.canv[1] : c.canv[0];
    engine::ui::Button& saveBtn = button(s, "SaveButton", onFoot, kTopRight, {-170, -60}, {90, 90}, kButton, nullptr, "DiskIcon");
    UI_BIND(saveBtn.onClick, &save, Save, SaveStart);
    engine::ui::Button& dress = button(s, "DressButton", onFoot, kTopRight, {-270, -60}, {90, 90}, kButton, nullptr, "ShirtIcon");
    UI_BIND(dress.onClick, &save, Save, Personaliza);

    // Respawn points: the hit-and-respawn sequence puts the player at the start location of the area
    // it happened in (slot 0, before any area, stays at the layout's start).
    for (int n = 1; n <= areas && n <= 12; ++n)
        if (GameObject* resp = s.findByName(numbered("AreaResp", n))) {
            const AreaSpot& a = L.areas[static_cast<std::size_t>(n - 1)];
            resp->transform().setPositionAndRotation(a.start, Quaternion::Euler(0, a.startYaw, 0));
        }

    // The duel opponent's spawn zones and the city bots' challenge answer on the same sensor.
    auto& excol = sensor.addComponent<ExCol>();
    auto& piso = sensor.addComponent<Piso>();
    for (BotFlyer* f : s.findComponents<BotFlyer>())
        if (f->botId() >= 1 && f->botId() <= 10 && !piso.botCol[static_cast<std::size_t>(f->botId())])
            piso.botCol[static_cast<std::size_t>(f->botId())] = f->botCol;  // the original, not a copy
    (void)excol;  // its opponent references are the duel's (duel.cpp)

    // The session start.
    GameObject& optzGo = s.create("Optz");
    optzGo.transform().setPosition(c.clockTick);
    auto& tick = optzGo.addComponent<engine::BoxCollider>();
    tick.setSize(Vector3{0.5f, 0.5f, 0.5f});
    tick.setIsTrigger(true);
    Optz& optz = optzGo.addComponent<Optz>();
    optz.tour = cityTour();
    // Without the tour the player starts in the area of the layout's start, already there.
    if (const int n = areaAt(L, L.playerStart); n >= 1 && !optz.tour) {
        optz.directArea = n;
        save.areaGo[static_cast<std::size_t>(n)]->setActive(true);
    }
    optz.eu = &av.transform();
    optz.local.assign(13, nullptr);
    optz.spt.assign(13, engine::ui::Sprite());
    optz.nome.assign(13, std::string());
    GameObject& starts = s.create("StartLocations");
    for (int n = 1; n <= areas && n <= 12; ++n) {
        const AreaSpot& a = L.areas[static_cast<std::size_t>(n - 1)];
        optz.local[static_cast<std::size_t>(n)] = &spotAt(s, numbered("StartLoc", n), &starts, a.start, a.startYaw).transform();
        optz.spt[static_cast<std::size_t>(n)] = engine::ui::Sprite(numbered(L.map == 2 ? "LocalB" : "LocalA", n));
        optz.nome[static_cast<std::size_t>(n)] = a.name;
    }
    optz.hudLocal = &chooserPanel(c, optz);
    optz.cam = mov.cam.empty() ? nullptr : mov.cam[0];
    // The sensor looks again at where the chooser put the player.
    optz.trigAux = &sensorBox;
    optz.colStop = c.menu ? c.menu->colStop : nullptr;
    optz.carMono = s.findComponent<Carros>();
    optz.carros = s.findByName("Traffic");
    // The gated bots' originals: the first of each id (bot copies come after them).
    std::array<bool, bots::kMaxId + 1> seen{};
    for (BotFlyer* f : s.findComponents<BotFlyer>()) {
        if (std::exchange(seen[static_cast<std::size_t>(f->botId())], true)) continue;
        if (f->botId() == 6) optz.bot06 = f->botMono;
        if (f->botId() == 8) optz.bot08 = f->botMono;
        if (f->botId() == 10) optz.bot10 = f->botMono;
    }
    seen = {};
    for (BotEixo* e : s.findComponents<BotEixo>()) {
        if (std::exchange(seen[static_cast<std::size_t>(e->botId())], true)) continue;
        if (e->botId() == 6) optz.pip06 = e->pipOri;
        if (e->botId() == 8) optz.pip08 = e->pipOri;
        if (e->botId() == 10) optz.pip10 = e->pipOri;
    }
    engine::ui::Button& travel = button(s, "FastTravelButton", onFoot, kTopRight, {-70, -160}, {90, 90}, kButton, nullptr, "MapPinIcon");
    UI_BIND(travel.onClick, &optz, Optz, FastTravel);
}

}  // namespace scenes::city
