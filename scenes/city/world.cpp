// The living city around the player: the two trigger components on the player's body (the world
// sensor Piso and the zone triggers ExCol) with everything they switch, the feet that step into the
// sensor, the ground box and the surfaces, the sea and the canal, the shop front, the tree groups and
// the traffic-off zone, the ad chest, the map screen's open and close, and the pedestrians with their
// density groups and routes.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/Template.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/UiVirtJoyLook.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/Optz.h"
#include "game/session/Persona.h"
#include "game/vehicles/Car.h"
#include "game/world/Carros.h"
#include "game/world/ExCol.h"
#include "game/world/Map.h"
#include "game/world/Pedestre.h"
#include "game/world/Piso.h"
#include "scenes/city/City.h"
#include "scenes/city/People.h"
#include "scenes/city/Stride.h"
#include "scenes/city/Props.h"
#include "scenes/city/World.h"

using engine::PrimitiveMesh;

namespace scenes::city {

namespace {

// Foot-level surfaces reach this high above the ground: into the sensor's volume, whose bottom is
// just above the feet (the ground slab and the roads stay below it), and out of it at a jump's height.
constexpr float kSurfaceTop = 0.3f;
// The map screen stands above the HUD, below Menu's canvas (10) with the pause pages.
constexpr int kMapSortOrder = 9;


// A puff that fades on its own: landing dust, splashes, coin bursts.
// It rises a little as it fades.
engine::Template puff(const std::string& name, const Color& colour, float size, float life) {
    return driftingPuff(name, PrimitiveMesh::Sphere, Vector3{size, size * 0.4f, size}, colour, life, Vector3{0, 0.6f, 0});
}

engine::AudioClipRef clip(const std::string& name, float length, engine::SoundKind kind, float f0, float f1 = 0) {
    return engine::AudioClip::make(name, length, kind, f0, f1);
}

// --- The feet, the ground box and the sounds ----------------------------------------------------

void buildFeet(City& c, GameObject& sensor, Piso& piso) {
    engine::Scene& s = c.scene;
    GameObject& av = *c.avatar;
    // The feet meet the sensor and nothing else.
    sensor.setLayer(kSensorLayer);
    for (int l = 0; l < 32; ++l) engine::Physics::ignoreLayerCollision(kFootLayer, l, l != kSensorLayer);

    // Two small spheres at the avatar's feet (its own units are 1/0.3 of the world's): down, each
    // sits just inside the bottom of the sensor's volume; up, below it.
    auto& stride = av.addComponent<Stride>();
    stride.cctr = c.cctr;
    const char* names[2] = {"PeDir", "PeEsq"};
    for (int k = 0; k < 2; ++k) {
        const float x = k == 0 ? 0.6f : -0.6f;
        GameObject& foot = point(s, names[k], &av, Vector3{x, -1.6f, 0.4f});
        foot.setLayer(kFootLayer);
        auto& ball = foot.addComponent<engine::SphereCollider>();
        ball.setRadius(0.3f);
        ball.setIsTrigger(true);
        stride.feet[static_cast<std::size_t>(k)] = &foot.transform();
        stride.down[static_cast<std::size_t>(k)] = Vector3{x, 0.6f, 0.4f};
        stride.up[static_cast<std::size_t>(k)] = Vector3{x, -1.6f, 0.4f};
    }

    // The ground box: paved ground under the whole city at the feet, the surface every street and
    // pavement is. The sand refresh switches it off and on so the sensor reads where the player is.
    GameObject& groundGo = trigger(s, "GroundBox", nullptr, Vector3{512, kGround + kSurfaceTop - 0.25f, 512}, Vector3{1100, 0.5f, 1100}, "Concreto");
    groundGo.setLayer(kFootLayer);
    piso.chaoCol = groundGo.getComponent<engine::BoxCollider>();

    // The avatar's footstep source plays the steps and the landings (the director raises its pitch
    // while sprinting).
    piso.cctr = c.cctr;
    piso.aud = c.mov ? c.mov->audPass : nullptr;
    if (piso.aud) {
        piso.aud->setLoop(false);
        piso.aud->setClip(nullptr);
        piso.aud->setVolume(0.3f);
    }
    // Four steps per surface: sand and earth soft and low, paving short and dry, wood hollow, water
    // splashing.
    for (int k = 0; k < 4; ++k) {
        const float d = static_cast<float>(k);
        piso.passo[static_cast<std::size_t>(k)] = clip(numbered("StepSand", k, 1), 0.22f, engine::SoundKind::Noise, 160 + 20 * d);
        piso.passo[static_cast<std::size_t>(4 + k)] = clip(numbered("StepHard", k, 1), 0.16f, engine::SoundKind::Noise, 520 + 40 * d);
        piso.passo[static_cast<std::size_t>(8 + k)] = clip(numbered("StepWood", k, 1), 0.2f, engine::SoundKind::Tone, 240 + 25 * d);
        piso.passo[static_cast<std::size_t>(12 + k)] = clip(numbered("StepWater", k, 1), 0.26f, engine::SoundKind::Chirp, 900 + 60 * d, 400);
    }
    piso.pulo = {clip("LandSand", 0.35f, engine::SoundKind::Noise, 120), clip("LandHard", 0.3f, engine::SoundKind::Noise, 380),
                 clip("LandWood", 0.32f, engine::SoundKind::Tone, 180), clip("LandWater0", 0.5f, engine::SoundKind::Chirp, 1200, 300),
                 clip("LandWater1", 0.55f, engine::SoundKind::Chirp, 1000, 250), clip("LandWater2", 0.6f, engine::SoundKind::Chirp, 1400, 350)};
    piso.peP = &point(s, "FootFxPoint", &av, Vector3{0, 0.2f, 0.6f}).transform();
    piso.fxPiso = {puff("LandDust", Color{0.7f, 0.6f, 0.45f, 0.6f}, 0.9f, 0.6f), puff("StepSplash", Color{0.7f, 0.85f, 1, 0.6f}, 0.5f, 0.4f),
                   puff("LandSplash", Color{0.75f, 0.9f, 1, 0.7f}, 1.4f, 0.7f)};

    // The jump: Space on the keyboard (the keyboard walking), and a button on foot.
    if (c.mov && c.mov->inp && c.canv[1]) {
        engine::ui::Button& jump = button(s, "JumpButton", c.canv[1], kBottomRight, {-230, 350}, {90, 90}, kButton,
                                          nullptr, "JumpIcon");
        UI_BIND(jump.onClick, c.mov->inp, engine::ThirdPersonInput, Jump);
    }
}

// --- The scenery the zone triggers switch -------------------------------------------------------

// --- The surfaces under the feet -------------------------------------------------------------------

// Every surface of the layout as a thin trigger tile at the feet with its tag: pavements, plazas and
// parking paved, the boardwalks wood, beaches, sand lots, parks and pitches sand or earth, the sea,
// the canal and the ponds water. They sit on a layer of their own that the vehicles do not meet
// (their ground contacts are the slab's). The sand refresh switches the sand tiles by group: by the
// sea (0: the beaches), inland (3: the sand lots, 4: parks and pitches). The sea's water tiles are a
// group of their own, which the sea stretches switch on (see buildSea).
void buildSurfaces(City& c, Piso& piso) {
    engine::Scene& s = c.scene;
    const Layout& L = c.layout;
    for (int l : {kPlayerLayer, kVehicleLayer}) engine::Physics::ignoreLayerCollision(kSurfaceLayer, l, true);
    GameObject& root = s.create("SurfaceTiles");
    std::array<GameObject*, 5> groups{};
    groups[0] = &s.create("SandByTheSea", &root);
    groups[3] = &s.create("SandLots", &root);
    groups[4] = &s.create("Parks", &root);
    GameObject& sea = s.create("SeaWater", &root);
    int i = 0;
    for (const Surface& f : L.surfaces) {
        GameObject* parent = &root;
        if (f.kind == SurfaceKind::Sea) parent = &sea;
        if (f.kind == SurfaceKind::Beach) parent = groups[0];
        if (f.kind == SurfaceKind::Sand) parent = groups[3];
        if (f.kind == SurfaceKind::Park || f.kind == SurfaceKind::Pitch) parent = groups[4];
        const Vector3 centre{(f.min.x + f.max.x) / 2, kGround + kSurfaceTop - 0.25f, (f.min.y + f.max.y) / 2};
        GameObject& tile = trigger(s, numbered("SurfaceTile", i++, 3), parent, centre, Vector3{f.max.x - f.min.x, 0.5f, f.max.y - f.min.y}, f.tag);
        tile.setLayer(kSurfaceLayer);
    }
    for (std::size_t k = 0; k < groups.size(); ++k) piso.areiaGo[k] = groups[k];
}

// --- The scenery the zone triggers switch -------------------------------------------------------

// A translucent layer of moving water over the drawn water (its texture scrolls while the player is
// by the sea), w wide along x and d deep along z.
GameObject& waves(engine::Scene& s, const std::string& name, GameObject* parent, const Vector3& at, float w, float d,
                  const engine::MaterialRef& m) {
    GameObject& g = s.create(name, parent);
    g.transform().setPosition(at);
    g.transform().setLocalScale(Vector3{w, 0.02f, d});
    g.addComponent<engine::MeshRenderer>(PrimitiveMesh::Box).setMaterial(m);
    g.getComponent<engine::Renderer>()->setShadowCasting(false);
    return g;
}

void buildSea(City& c, ExCol& ex) {
    engine::Scene& s = c.scene;
    const Layout& L = c.layout;
    // The sea group: the waves the player sees along the coast, moved stretch by stretch; the sea's
    // water is its surface tiles' group. Until a stretch is entered both wait hidden.
    GameObject& group = s.create("SeaGroup");
    auto foam = material("SeaWaves", Color{0.85f, 0.95f, 1, 0.35f});
    foam->setMainTexture("SeaWaveStripeWhite");
    foam->setMainTextureScale(Vector2{24, 8});
    GameObject& water = waves(s, "SeaWaves", &group, Vector3{0, kGround + 0.08f, 0}, 190, 60, foam);
    water.setActive(false);
    ex.marGo = &water;
    ex.marTrig = s.findByName("SeaWater");
    if (ex.marTrig) ex.marTrig->setActive(false);
    ex.marPack.assign(1, &group.transform());
    GameObject& places = s.create("SeaPlaces");
    for (const SeaStretch& st : L.sea) {
        // Along the coast the stretch lies on: the west coast runs along z, the north along x.
        const bool west = st.place.x < 100;
        GameObject& place = point(s, std::string(st.zone) + "Place", &places, Vector3{st.place.x, 0, st.place.z});
        place.transform().setEulerAngles(Vector3{0, west ? 90.0f : 0.0f, 0});
        ex.marPack.push_back(&place.transform());
    }
    // The canal's waves, shown near it.
    auto ripple = material("CanalWaves", Color{0.8f, 0.92f, 1, 0.3f});
    ripple->setMainTexture("CanalRippleStripeWhite");
    ripple->setMainTextureScale(Vector2{2, 30});
    GameObject& canal = s.create("CanalWaves");
    int i = 0;
    for (const Surface& f : L.surfaces)
        if (f.kind == SurfaceKind::Canal)
            waves(s, numbered("CanalWave", i++), &canal, Vector3{(f.min.x + f.max.x) / 2, kGround + 0.06f, (f.min.y + f.max.y) / 2},
                  f.max.x - f.min.x, f.max.y - f.min.y, ripple);
    canal.setActive(false);
    ex.canal = &canal;
    if (c.menu) {
        c.menu->ondas[0] = foam;
        c.menu->ondas[1] = ripple;
    }
}

void buildScenerySwitches(City& c, ExCol& ex) {
    engine::Scene& s = c.scene;
    const Layout& L = c.layout;

    // The shop front: shutters down away from the shop, the awning and the goods near it.
    if (GameObject* shop = s.findByName("AreaBuy")) {
        const Vector3 at{shop->transform().position().x, kGround, shop->transform().position().z};
        GameObject& away = box(s, "ShopShutter", nullptr, at + Vector3{-2.2f, 1.4f, 0}, Vector3{0.2f, 2.8f, 5}, Color{0.45f, 0.45f, 0.5f, 1});
        GameObject& near = point(s, "ShopFront", nullptr, at);
        box(s, "ShopAwning", &near, Vector3{-1.6f, 3.1f, 0}, Vector3{1.6f, 0.15f, 5.4f}, Color{0.9f, 0.3f, 0.25f, 1});
        for (int k = 0; k < 3; ++k)
            box(s, numbered("ShopGoods", k, 1), &near, Vector3{-1.4f, 0.5f, -1.6f + 1.6f * static_cast<float>(k)}, Vector3{0.8f, 1, 1.2f},
                Color{0.3f + 0.2f * static_cast<float>(k), 0.6f, 0.9f - 0.2f * static_cast<float>(k), 1});
        near.setActive(false);
        ex.ljDeco = {&away, &near};
    }

    // The four tree groups: the layout's trees of groups 1..4, gathered under one object each among
    // the city's blocks and shown only while the player is in the group's zone.
    std::array<GameObject*, 5> trees{};
    GameObject* blocks = s.findByName("Blocks");
    for (int n = 1; n <= 4; ++n) trees[static_cast<std::size_t>(n)] = &s.create(numbered("TreeGroup", n), blocks);
    if (blocks)
        for (std::size_t b = 0; b < L.blocks.size(); ++b) {
            const Block& blk = L.blocks[b];
            if (blk.kind != BlockKind::Tree || blk.style < 1 || blk.style > 4) continue;
            for (const char* part : {"Block", "Crown"})
                if (engine::Transform* t = blocks->transform().find(part + std::to_string(b)))
                    t->setParent(&trees[static_cast<std::size_t>(blk.style)]->transform(), true);
        }
    for (int n = 1; n <= 4; ++n) {
        trees[static_cast<std::size_t>(n)]->setActive(false);
        ex.arv[static_cast<std::size_t>(n)] = trees[static_cast<std::size_t>(n)];
    }

    // The traffic the zone "Tr01" switches (the traffic's own builder fills these in).
    ex.carMono = s.findComponent<Carros>();
    ex.carros = {s.findByName("Traffic")};
}

// --- The ad chest -------------------------------------------------------------------------------

void buildChest(City& c, Piso& piso) {
    engine::Scene& s = c.scene;
    const Layout& L = c.layout;
    GameObject& places = s.create("ChestPlaces");
    for (int n = 1; n <= 12 && static_cast<std::size_t>(n) <= L.areas.size(); ++n) {
        float yaw = 0;
        const Vector3 p = chestPlace(L, n, yaw);
        GameObject& g = point(s, numbered("ChestPlace", n), &places, p);
        g.transform().setEulerAngles(Vector3{0, yaw, 0});
        piso.adp[static_cast<std::size_t>(n)] = &g.transform();
    }
    // Its own place before any area: the start area's.
    GameObject& root = point(s, "AdChest", nullptr, piso.adp[1] ? piso.adp[1]->position() : L.playerStart);
    piso.adp[0] = &root.transform();

    // The chest model, in units where it is 2.4 wide; shown inside the far zone.
    GameObject& display = s.create("ChestDisplay", &root);
    display.transform().setLocalScale(Vector3{0.5f, 0.5f, 0.5f});
    const Color wood{0.55f, 0.33f, 0.15f, 1}, gold{1, 0.8f, 0.2f, 1};
    box(s, "ChestBody", &display, Vector3{0, 0.7f, 0}, Vector3{2.4f, 1.4f, 1.6f}, wood);
    box(s, "ChestBand", &display, Vector3{0, 0.7f, 0.81f}, Vector3{0.3f, 1.4f, 0.02f}, gold);
    // The lid turns on its hinge at the back: closed it lies on the chest, open it stands up.
    GameObject& lid = point(s, "ChestLid", &display, Vector3{0, 1.4f, -0.8f});
    lid.transform().setLocalEulerAngles(Vector3{0, -90, 90});
    box(s, "ChestLidBoard", &lid, Vector3{0.15f, -0.8f, 0}, Vector3{0.3f, 1.6f, 2.4f}, wood);
    GameObject& inside = point(s, "ChestInside", &display, Vector3{0, 0.9f, 0.8f});
    GameObject& coins = point(s, "ChestCoins", &inside, Vector3{0, 0, -0.8f});
    for (int k = 0; k < 3; ++k)
        mesh(s, numbered("ChestCoin", k, 1), &coins, PrimitiveMesh::Cylinder, Vector3{-0.5f + 0.5f * static_cast<float>(k), 0.1f * static_cast<float>(k), 0},
             Vector3{0.5f, 0.08f, 0.5f}, gold);
    GameObject& glow = box(s, "ChestGlow", &display, Vector3{0, 1.36f, 0}, Vector3{2.2f, 0.04f, 1.4f}, Color{1, 0.95f, 0.5f, 1});
    glow.setActive(false);
    GameObject& lightGo = point(s, "ChestLight", &display, Vector3{0, 2, 0});
    auto& light = lightGo.addComponent<engine::Light>(engine::LightType::Point);
    light.setColor(Color{1, 0.85f, 0.4f, 1});
    light.setRange(8);
    light.setIntensity(0);
    light.setEnabled(false);
    display.setActive(false);
    piso.bauGo = &display;
    piso.bauTmp = &lid.transform();
    piso.cash = &coins.transform();
    piso.cashLuz = &light;
    piso.intoBau = &glow;
    piso.fxBonus = {puff("ChestCoinsFx", gold, 1.2f, 0.8f), puff("ChestSparkle", Color{1, 1, 0.7f, 0.8f}, 2, 0.5f)};
    if (Menu* m = c.menu) {
        m->bauTmp = piso.bauTmp;
        m->cash = piso.cash;
        m->cashLuz = piso.cashLuz;
        m->intoBau = piso.intoBau;
        m->fx[1] = puff("ChestTickSparkle", Color{1, 0.9f, 0.4f, 0.7f}, 0.6f, 0.5f);
        m->fxTgt[1] = &point(s, "ChestSparkleSpot", &root, Vector3{0, 1.6f, 0}).transform();
        piso.tgt = {m->tgt[0], m->tgt[1], m->tgt[2]};
    }
    // The three zones travel with the chest: the far one shows it, the button one offers the cash
    // button, the near one opens it.
    const Vector3 mid = root.transform().position() + Vector3{0, 1.5f, 0};
    trigger(s, "BauFar", &root, mid, Vector3{50, 10, 50});
    trigger(s, "BotaoCash", &root, mid, Vector3{5, 4, 5});
    trigger(s, "BauNear", &root, mid, Vector3{3, 4, 3});

    // The cash button pays through the advertising scheduler's handler (bound first) and then parks
    // the chest.
    if (GameObject* btn = s.findByName("CashButton")) {
        piso.btnCash = btn;
        piso.useBtn = &btn->transform();
        if (auto* b = btn->getComponent<engine::ui::Button>()) UI_BIND(b->onClick, &piso, Piso, AdPego);
    }
}

// --- The map screen's open and close ------------------------------------------------------------

void buildMapScreen(City& c, Piso& piso) {
    engine::Scene& s = c.scene;
    GameObject& hud = s.create("MapHud");
    hud.addComponent<engine::ui::Canvas>().setSortOrder(kMapSortOrder);
    Map& map = hud.addComponent<Map>();
    map.setEnabled(false);
    // The frame, with the map camera's picture inside its border (over the HUD behind it).
    constexpr float kW = 900, kH = 600, kBorder = 14;
    const engine::Tag kMapView{"MapView"};
    engine::ui::Image& frame = image(s, "MapScreen", &hud, kCentre, {0, 0}, {kW, kH}, kPage, "MapFrame");
    GameObject& fg = frame.gameObject();
    auto& pictureRt = rect(s, "MapPicture", &fg, kCentre, {0, 0}, {kW - 2 * kBorder, kH - 2 * kBorder});
    auto& picture = pictureRt.gameObject().addComponent<engine::ui::RawImage>();
    picture.setTexture(kMapView);
    picture.setRaycastTarget(false);
    engine::ui::Button& close = button(s, "MapClose", &fg, kTopRight, {-50, -50}, {80, 80}, Color{1, 1, 1, 0.95f},
                                       nullptr, "CloseIcon");
    UI_BIND(close.onClick, &piso, Piso, MapOff);
    fg.setActive(false);

    // The icons are on a layer of their own that no other camera draws.
    // (The dressing room and the car switch camera masks: theirs leave the layer out too.)
    const std::uint32_t noIcons = ~(1u << kMapIconLayer);
    for (engine::Camera* other : s.findComponents<engine::Camera>()) other->setCullingMask(other->cullingMask() & noIcons);
    for (Persona* p : s.findComponents<Persona>())
        for (std::uint32_t& m : p->corte) m &= noIcons;
    for (Car* car : s.findComponents<Car>())
        for (std::uint32_t& m : car->cull) m &= noIcons;

    // The map camera: straight down from high above the player, orthographic, drawing the frame's
    // picture. It runs only while the map is open.
    const Vector3 start = c.layout.playerStart;
    GameObject& base = point(s, "MapCamBase", nullptr, Vector3{start.x, 0, start.z});
    GameObject& camGo = point(s, "MapCamera", &base, Vector3{0, 400, 0});
    camGo.transform().setLocalEulerAngles(Vector3{90, 0, 0});
    auto& cam = camGo.addComponent<engine::Camera>();
    cam.setOrthographic(true);
    cam.setOrthographicSize(110);
    cam.setNearClipPlane(1);
    cam.setFarClipPlane(600);
    cam.setDepth(5);
    cam.setClearFlags(engine::CameraClear::SolidColor);
    cam.setBackgroundColor(Color{0.12f, 0.16f, 0.2f, 1});
    cam.setTargetTexture(kMapView, static_cast<int>(kW - 2 * kBorder), static_cast<int>(kH - 2 * kBorder));
    camGo.setActive(false);
    map.obj = {&fg, &camGo};
    map.camBase = &base.transform();
    map.camMap = &camGo.transform();
    map.eu = &c.avatar->transform();
    map.camTgt = c.mov && !c.mov->main.empty() ? c.mov->main[0] : nullptr;  // the view's heading on foot

    auto icon = [&](const std::string& name, GameObject* parent, PrimitiveMesh m, const Vector3& at, const Vector3& scale,
                    const Color& colour) -> GameObject& {
        GameObject& g = mesh(s, name, parent, m, Vector3{}, scale, colour);
        g.transform().setPosition(at);
        g.setLayer(kMapIconLayer);
        return g;
    };
    // The player: an arrow with the view cue ahead of it, above everything the city holds.
    GameObject& me = icon("MapPlayerIcon", nullptr, PrimitiveMesh::Kite, Vector3{start.x, 300, start.z},
                          Vector3{Map::kIconSmall, Map::kIconSmall, 1}, Color{0.95f, 0.2f, 0.2f, 1});
    me.transform().setEulerAngles(Vector3{90, 0, 0});
    map.euIco = &me.transform();
    GameObject& cue = mesh(s, "MapViewCue", &me, PrimitiveMesh::Quad, Vector3{0, 1.4f, 0}, Vector3{0.25f, 1.2f, 1},
                           Color{1, 1, 1, 0.9f});
    cue.setLayer(kMapIconLayer);
    cue.setActive(false);
    map.viewDir = &cue;
    if (c.lookStick) map.ctrView = c.lookStick->handleRect;
    // The shop and the chest.
    if (GameObject* shop = s.findByName("AreaBuy")) {
        const Vector3 p = shop->transform().position();
        map.lj[1] = &icon("MapShopIcon", nullptr, PrimitiveMesh::Box, Vector3{p.x, 290, p.z}, Vector3{7, 1, 7}, Color{1, 0.8f, 0.1f, 1}).transform();
    }
    if (GameObject* chest = s.findByName("AdChest")) {
        const Vector3 p = chest->transform().position();
        GameObject& b = icon("MapChestIcon", chest, PrimitiveMesh::Box, Vector3{p.x, 290, p.z}, Vector3{5, 1, 5}, Color{0.3f, 0.9f, 0.4f, 1});
        const Vector3 up = chest->transform().lossyScale();
        b.transform().setLocalScale(Vector3{5 / up.x, 1 / up.y, 5 / up.z});  // the chest moves from area to area: its icon with it
        map.bau[0] = &b.transform();
    }
    piso.mono = {&map};
    if (GameObject* open = s.findByName("FootButton2"))
        if (auto* b = open->getComponent<engine::ui::Button>()) UI_BIND(b->onClick, &piso, Piso, MapOn);
}

// --- The pedestrians ----------------------------------------------------------------------------

constexpr int kGroups = 6;
constexpr int kPerGroup = 3;

const Color kSkins[7] = {{}, {0.98f, 0.84f, 0.72f, 1}, {0.9f, 0.72f, 0.58f, 1}, {0.78f, 0.58f, 0.44f, 1},
                         {0.62f, 0.44f, 0.32f, 1}, {0.47f, 0.32f, 0.22f, 1}, {0.34f, 0.23f, 0.16f, 1}};
const Color kHair[5] = {{}, {0.08f, 0.06f, 0.05f, 1}, {0.35f, 0.22f, 0.12f, 1}, {0.75f, 0.6f, 0.3f, 1}, {0.55f, 0.55f, 0.55f, 1}};

Color clothing(int k) {
    static const Color table[13] = {{},
                                    {0.85f, 0.2f, 0.2f, 1},  {0.2f, 0.45f, 0.85f, 1}, {0.2f, 0.65f, 0.3f, 1},  {0.95f, 0.8f, 0.2f, 1},
                                    {0.95f, 0.95f, 0.95f, 1}, {0.15f, 0.15f, 0.18f, 1}, {0.6f, 0.3f, 0.7f, 1},  {0.95f, 0.5f, 0.15f, 1},
                                    {0.3f, 0.3f, 0.55f, 1},  {0.55f, 0.4f, 0.25f, 1}, {0.4f, 0.75f, 0.8f, 1}, {0.9f, 0.45f, 0.6f, 1}};
    return table[k];
}

// The pedestrians' walkable ground: the whole map but what stands on it (buildings, walls, tree trunks)
// and the water, so a pedestrian sent far walks round the blocks instead of through them.
void buildNavGround(City& c) {
    engine::NavMesh& mesh = engine::Runtime::current().module<engine::NavModule>().mesh();
    mesh.setBounds(Vector2{-40, -40}, Vector2{1064, 1064}, 1);
    mesh.mark(Vector2{-40, -40}, Vector2{1064, 1064}, true);
    constexpr float kClear = 0.4f;  // a pedestrian's half width off the walls
    for (const Surface& f : c.layout.surfaces)
        if (f.water()) mesh.mark(f.min, f.max, false);
    for (const Block& b : c.layout.blocks) {
        const float hx = b.kind == BlockKind::Tree ? 0.2f : b.size.x / 2, hz = b.kind == BlockKind::Tree ? 0.2f : b.size.z / 2;
        mesh.mark(Vector2{b.center.x - hx - kClear, b.center.z - hz - kClear}, Vector2{b.center.x + hx + kClear, b.center.z + hz + kClear}, false);
    }
}

void buildPedestrians(City& c, Piso& piso) {
    engine::Scene& s = c.scene;
    const Layout& L = c.layout;

    // The shared route and each route area's own.
    GameObject& routes = s.create("PedRoutes");
    std::array<std::array<engine::Transform*, 33>*, 7> own{};
    own[1] = &piso.wp01;
    own[2] = &piso.wp02;
    own[3] = &piso.wp03;
    own[5] = &piso.wp05;
    own[6] = &piso.wp06;
    Route first{};
    bool haveFirst = false;
    int startArea = 0;
    for (std::size_t n = 0; n < L.areas.size(); ++n) {
        const AreaSpot& a = L.areas[n];
        const Vector3 d = L.playerStart - a.center;
        if (std::abs(d.x) <= a.size.x / 2 && std::abs(d.z) <= a.size.z / 2) startArea = static_cast<int>(n) + 1;
    }
    for (int n : kRouteAreas) {
        Route r{};
        if (!routeOf(L, n, r)) continue;
        if (n == 2 && L.map != 1) continue;  // map 2 never loads route 2
        GameObject& holder = s.create(numbered("PedRoute", n), &routes);
        for (int i = 0; i < kRoutePoints; ++i)
            (*own[static_cast<std::size_t>(n)])[static_cast<std::size_t>(i)] =
                &point(s, numbered("Wp", i), &holder, r[static_cast<std::size_t>(i)]).transform();
        if (!haveFirst || n == startArea) {
            first = r;
            haveFirst = true;
        }
    }
    GameObject& shared = s.create("PedWaypoints", &routes);
    for (int i = 0; i < kRoutePoints; ++i)
        piso.pedWp[static_cast<std::size_t>(i)] = &point(s, numbered("PedWp", i), &shared, first[static_cast<std::size_t>(i)]).transform();

    // Eighteen pedestrians in six density groups of three, spread along the first route.
    GameObject& all = s.create("Pedestrians");
    GameObject& markers = s.create("PedDestinations");
    GamePlay* gp = s.findComponent<GamePlay>();
    std::vector<Color> roupas(13);
    for (int k = 1; k <= 12; ++k) roupas[static_cast<std::size_t>(k)] = clothing(k);
    int placed = 0;
    for (int g = 1; g <= kGroups; ++g) {
        GameObject& group = s.create(numbered("PedGroup", g, 1), &all);
        if (gp) gp->pedGo[static_cast<std::size_t>(g)] = &group;
        for (int k = 0; k < kPerGroup; ++k) {
            const int i = (g - 1) * kPerGroup + k;  // 0..17
            const int type = (i * 7 + 1) % 4;
            const int at = i * kRoutePoints / (kGroups * kPerGroup);  // spread evenly along the route
            const int next = (at + 1) % kRoutePoints;
            const Vector3 here = first[static_cast<std::size_t>(at)];
            const Vector3 to = first[static_cast<std::size_t>(next)] - here;
            const float yaw = std::atan2(to.x, to.z) * 57.29578f;
            const PedestrianLook look{kSkins[1 + i % 6], kHair[1 + i % 4], clothing(1 + (i * 5) % 12), clothing(1 + (i * 7 + 3) % 12),
                                      1.62f + 0.05f * static_cast<float>(i % 5)};
            Pedestre& p = buildPedestrian(s, numbered("Npc", i + 1), &group, &markers, type, here, yaw, look);
            p.pedWp = piso.pedWp;
            p.dest = next;
            // Walking speeds vary a little within each type.
            const float v = 0.06f * static_cast<float>(i % 3);
            p.walk01 = 1.25f + v;
            p.walk02 = 1.45f + v;
            p.walk03 = 1.0f + v;
            p.corPele.assign(std::begin(kSkins), std::end(kSkins));
            p.corCabe.assign(std::begin(kHair), std::end(kHair));
            p.corRoupa = roupas;
            p.pedGo = &group;
            p.fx = {puff(numbered("NpcHitA", i + 1), Color{1, 1, 1, 0.7f}, 1.2f, 0.5f),
                    puff(numbered("NpcHitB", i + 1), Color{1, 0.8f, 0.2f, 0.8f}, 0.7f, 0.4f)};
            // The six put down on each new route: two of each of the first three groups, so the
            // lowest density still shows them.
            if (g <= 3 && k < 2 && placed < 6) {
                ++placed;
                piso.npc[static_cast<std::size_t>(placed)] = p.pedT;
                piso.navNpc[static_cast<std::size_t>(placed)] = p.nav;
                piso.colNpc[static_cast<std::size_t>(placed)] = p.colDest;
            }
        }
    }
    if (Optz* optz = s.findComponent<Optz>()) optz->npcPed = &all;
}

}  // namespace

void buildCityWorld(City& c) {
    engine::Scene& s = c.scene;
    if (!c.avatar) return;
    GameObject* sensor = s.findByName("AreaSensor");
    if (!sensor) return;
    Piso* piso = sensor->getComponent<Piso>();
    ExCol* ex = sensor->getComponent<ExCol>();
    if (!piso || !ex) return;
    buildFeet(c, *sensor, *piso);
    buildSurfaces(c, *piso);
    buildSea(c, *ex);
    buildScenerySwitches(c, *ex);
    buildChest(c, *piso);
    buildMapScreen(c, *piso);
    buildGates(c, *piso);
    buildNavGround(c);
    buildPedestrians(c, *piso);
}

}  // namespace scenes::city
