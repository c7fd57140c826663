// The start screen "IniTela": the splash, the main menu with the language buttons, the map choice with
// its previews and the start button, the multiplayer and extra panels, the options menu and the four
// settings pages (the same pages as the city's pause menu, their components on one object that
// TelaIni switches with the panels), the money, the exit confirmation and the loading panel. Behind the
// panels the slideshow's two pictures cross-fade, ticked once a second by the object "Clock" on an arm
// that TelaIni turns through its own trigger volume.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/Controle.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Grafico.h"
#include "game/frontend/Som.h"
#include "game/frontend/Sombras.h"
#include "game/frontend/TelaIni.h"
#include "scenes/boot/Boot.h"
#include "scenes/city/City.h"
#include "scenes/city/CityParts.h"
#include "scenes/pages/GraphicsPage.h"
#include "scenes/pages/SettingsPages.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using scenes::city::button;
using scenes::city::image;
using scenes::city::label;
using scenes::city::panel;
using scenes::city::point;
using scenes::city::rect;

namespace scenes {

namespace {

using city::kCentre;
using city::kTopLeft;
using city::kTopRight;
using city::kBottom;
using city::kButton;
using city::kPage;

// The slideshow clock turns where nothing else is.
const Vector3 kClockPivot{0, -100, 0};
constexpr float kClockRadius = 2;

using Method = void (TelaIni::*)();

// A menu button calling one TelaIni method, then its sound.
engine::ui::Button& menuButton(engine::Scene& s, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                               Vector2 size, TelaIni& t, Method fn, const char* method, Method bip, const char* bipName,
                               const char* sprite = nullptr) {
    engine::ui::Button& b = button(s, name, parent, anchor, pos, size, kButton, "", sprite);
    TelaIni* p = &t;
    b.onClick.bind(method, [p, fn] { (p->*fn)(); });
    b.onClick.bind(bipName, [p, bip] { (p->*bip)(); });
    return b;
}

engine::ui::Text* captionOf(engine::ui::Button& b) { return b.gameObject().getComponentInChildren<engine::ui::Text>(true); }

GameObject& panelPage(engine::Scene& s, const std::string& name, GameObject* parent) {
    engine::ui::Image& img = image(s, name, parent, kCentre, {0, -20}, {760, 520}, kPage, "PausePage");
    return img.gameObject();
}

// Every step button of a settings page clicks like the rest of the menu.
void bindClicks(GameObject& g, TelaIni& t) {
    if (auto* b = g.getComponent<engine::ui::Button>(); b && g.name().rfind("BackButton", 0) != 0)
        UI_BIND(b->onClick, &t, TelaIni, Bip00);
    for (engine::Transform* c : g.transform().children()) bindClicks(c->gameObject(), t);
}

}  // namespace

void buildStartScreen(engine::Scene& s) {
    // The front screens run on game time (see buildBoot), and a map started here gets the tour.
    engine::Time::setTimeScale(1);
    setCityTour(true);

    GameObject& camGo = s.create("StartCamera");
    camGo.addComponent<engine::Camera>().setBackgroundColor(Color{0.02f, 0.03f, 0.06f, 1});

    // TelaIni on its trigger volume, where the tip of the clock arm passes once a turn. The tip starts
    // half a turn away, so the first tick comes half a second after the splash.
    GameObject& arm = s.create("ClockArm");
    arm.transform().setPosition(kClockPivot);
    arm.transform().setEulerAngles(Vector3{0, 0, 180});
    arm.addComponent<engine::Rigidbody>().setIsKinematic(true);
    GameObject& tip = point(s, "Clock", &arm, Vector3{0, kClockRadius, 0});
    auto& tipCol = tip.addComponent<engine::SphereCollider>();
    tipCol.setRadius(0.1f);
    tipCol.setIsTrigger(true);
    tipCol.setSweptMotion(true);

    GameObject& telaGo = s.create("TelaIni");
    telaGo.transform().setPosition(kClockPivot + Vector3{0, kClockRadius, 0});
    auto& vol = telaGo.addComponent<engine::BoxCollider>();
    vol.setSize(Vector3{0.5f, 0.5f, 0.5f});
    vol.setIsTrigger(true);
    TelaIni& t = telaGo.addComponent<TelaIni>();
    t.clockRot = &arm.transform();
    auto& aud = telaGo.addComponent<engine::AudioSource>();
    t.aud = &aud;
    const float tones[5] = {660, 520, 780, 440, 880};
    for (std::size_t i = 0; i < 5; ++i)
        t.som[i] = engine::AudioClip::make("StartBip0" + std::to_string(i), 0.12f, engine::SoundKind::Tone, tones[i]);

    GameObject& hud = s.create("StartHud");
    hud.addComponent<engine::ui::Canvas>();

    // The slideshow, behind everything: two frames, each scaled, each holding a coloured picture.
    GameObject& show = panel(s, "Slideshow", &hud).gameObject();
    for (std::size_t k = 0; k < 2; ++k) {
        engine::ui::RectTransform& frame = rect(s, "SlideFrame" + std::to_string(k), &show, kCentre, {0, 0}, {1280, 720});
        engine::ui::Image& pic = image(s, "SlidePicture" + std::to_string(k), &frame.gameObject(), kCentre, {0, 0}, {1280, 720},
                                       k == 0 ? Color{1, 1, 1, 1} : Color{0, 0, 0, 0}, k == 0 ? "Slide00" : "Slide01");
        pic.setRaycastTarget(false);
        t.imgRect[k] = &frame;
        t.imgPrint[k] = &pic;
    }
    t.imgRect[1]->setLocalScale(Vector3{1.1f, 1.1f, 0});
    for (std::size_t k = 0; k < t.imgTex.size(); ++k) t.imgTex[k] = engine::ui::Sprite((k < 10 ? "Slide0" : "Slide") + std::to_string(k));

    // The money, above the panels.
    GameObject& money = image(s, "MoneyPanel", &hud, kTopRight, {-170, -50}, {260, 60}, Color::black(), "MoneyPanel").gameObject();
    t.dinHud = &label(s, "MoneyLabel", &money, kCentre, {20, 0}, {200, 50}, 26);

    // 0: the splash.
    engine::ui::Image& splash = image(s, "Splash", &hud, kCentre, {0, 0}, {1280, 720}, Color{0.05f, 0.07f, 0.12f, 1}, "Splash");
    t.tl[0] = &splash.gameObject();

    // 1: the main menu with the title and the language buttons.
    GameObject& mainMenu = panel(s, "MainMenu", &hud).gameObject();
    t.idi[0] = &label(s, "Title", &mainMenu, kCentre, {0, 230}, {800, 90}, 64);
    t.idi[1] = captionOf(menuButton(s, "SingleButton", &mainMenu, kCentre, {0, 90}, {360, 90}, t, &TelaIni::Single, "TelaIni::Single",
                                    &TelaIni::Bip00, "TelaIni::Bip00"));
    t.idi[2] = captionOf(menuButton(s, "MultiButton", &mainMenu, kCentre, {0, -20}, {360, 90}, t, &TelaIni::Multi, "TelaIni::Multi",
                                    &TelaIni::Bip00, "TelaIni::Bip00"));
    t.idi[3] = captionOf(menuButton(s, "OptionsButton", &mainMenu, kCentre, {0, -130}, {360, 90}, t, &TelaIni::Opt, "TelaIni::Opt",
                                    &TelaIni::Bip00, "TelaIni::Bip00"));
    menuButton(s, "ExtraButton", &mainMenu, kTopLeft, {80, -60}, {90, 90}, t, &TelaIni::Extra, "TelaIni::Extra", &TelaIni::Bip00,
               "TelaIni::Bip00", "StarIcon");
    t.idi[5] = captionOf(menuButton(s, "ExitButton", &mainMenu, kCentre, {0, -235}, {260, 80}, t, &TelaIni::ConfSair,
                                    "TelaIni::ConfSair", &TelaIni::Bip03, "TelaIni::Bip03"));
    GameObject& langs = rect(s, "LanguagePack", &mainMenu, Vector2{1, 0}, {-230, 45}, {420, 90}).gameObject();
    const char* langNames[3] = {"LangPt", "LangEn", "LangEs"};
    const Method langFns[3] = {&TelaIni::Portugues, &TelaIni::Ingles, &TelaIni::Espanhol};
    const char* langMethods[3] = {"TelaIni::Portugues", "TelaIni::Ingles", "TelaIni::Espanhol"};
    const char* flags[3] = {"FlagPt", "FlagEn", "FlagEs"};
    for (std::size_t k = 0; k < 3; ++k) {
        engine::ui::Button& b = button(s, langNames[k], &langs, kCentre, {-130.0f + 130.0f * static_cast<float>(k), 0}, {110, 70},
                                       kButton, nullptr, flags[k]);
        TelaIni* p = &t;
        b.onClick.bind(langMethods[k], [p, fn = langFns[k]] { (p->*fn)(); });
        UI_BIND(b.onClick, p, TelaIni, Bip00);
        t.set[k] = &b.gameObject().getComponent<engine::ui::Image>()->rectTransform();
    }
    engine::ui::Image& marker = image(s, "LangMarker", &langs, kCentre, {-130, 0}, {120, 80}, Color{1, 0.85f, 0.2f, 0.6f}, "Frame");
    marker.setRaycastTarget(false);
    t.set[9] = &marker.rectTransform();
    t.tl[1] = &mainMenu;

    // 2: the map choice.
    GameObject& mapPanel = panelPage(s, "MapPanel", &hud);
    t.idi[11] = &label(s, "MapCaption", &mapPanel, kCentre, {0, 200}, {400, 50}, 32);
    engine::ui::Image& preview = image(s, "MapPreview", &mapPanel, kCentre, {0, 40}, {440, 250}, Color::white(), "Map1Preview");
    preview.setRaycastTarget(false);
    engine::ui::Image& thumb = image(s, "MapThumb", &mapPanel, kTopRight, {-80, -70}, {100, 60}, Color::white(), "Map1Preview");
    thumb.setRaycastTarget(false);
    t.mapImg = {&preview, &thumb};
    t.mapSpt = {engine::ui::Sprite(), engine::ui::Sprite("Map1Preview"), engine::ui::Sprite("Map2Preview")};
    menuButton(s, "MapVemButton", &mapPanel, kCentre, {-290, 40}, {80, 120}, t, &TelaIni::MapVem, "TelaIni::MapVem", &TelaIni::Bip01,
               "TelaIni::Bip01", "ArrowLeft");
    menuButton(s, "MapVaiButton", &mapPanel, kCentre, {290, 40}, {80, 120}, t, &TelaIni::MapVai, "TelaIni::MapVai", &TelaIni::Bip01,
               "TelaIni::Bip01", "ArrowRight");
    t.mapNumb = &label(s, "MapNumber", &mapPanel, kCentre, {0, -120}, {120, 50}, 36);
    t.idi[20] = captionOf(menuButton(s, "StartButton", &mapPanel, kCentre, {0, -205}, {300, 80}, t, &TelaIni::StartMap,
                                     "TelaIni::StartMap", &TelaIni::Bip02, "TelaIni::Bip02"));
    t.tl[2] = &mapPanel;

    // 3, 4: the multiplayer and extra panels (nothing acts on them).
    GameObject& multi = panelPage(s, "MultiPanel", &hud);
    image(s, "MultiIcon", &multi, kCentre, {0, 20}, {220, 220}, Color::white(), "MultiIcon").setRaycastTarget(false);
    t.tl[3] = &multi;
    GameObject& extra = panelPage(s, "ExtraPanel", &hud);
    image(s, "ExtraIcon", &extra, kCentre, {0, 20}, {220, 220}, Color::white(), "StarIcon").setRaycastTarget(false);
    t.tl[4] = &extra;

    // 5: the options menu, one button per settings page.
    GameObject& options = panelPage(s, "OptionsPanel", &hud);
    struct Entry {
        const char* name;
        Method fn;
        const char* method;
        std::size_t label;
    };
    const Entry entries[4] = {{"GameplayButton", &TelaIni::Gplay, "TelaIni::Gplay", 12},
                              {"ControlsButton", &TelaIni::Control, "TelaIni::Control", 13},
                              {"SoundButton", &TelaIni::Som, "TelaIni::Som", 14},
                              {"GraphicsButton", &TelaIni::Gfx, "TelaIni::Gfx", 15}};
    for (int i = 0; i < 4; ++i) {
        const Entry& e = entries[i];
        t.idi[e.label] = captionOf(menuButton(s, e.name, &options, kCentre, {0, 120.0f - 90.0f * static_cast<float>(i)}, {420, 80}, t,
                                              e.fn, e.method, &TelaIni::Bip00, "TelaIni::Bip00"));
    }
    t.tl[5] = &options;

    // 6 .. 9: the settings pages, their components on the hub, on from the start: the gameplay page
    // then takes the stored language (or the current one on a first run) in the first frame and keeps
    // every later choice made here; the main menu switches the others off after the splash.
    GameObject& hubGo = s.create("SettingsPages");
    t.hub = &hubGo;
    const char* pageNames[4] = {"GameplayPage", "ControlsPage", "SoundPage", "GraphicsPage"};
    for (std::size_t k = 6; k <= 9; ++k) t.tl[k] = &panelPage(s, pageNames[k - 6], &hud);
    GamePlay& gp = pages::buildGameplayPage(s, hubGo, *t.tl[6]);
    Controle& ctr = pages::buildControlsPage(s, hubGo, *t.tl[7]);
    ::Som& som = pages::buildSoundPage(s, hubGo, *t.tl[8]);
    const pages::GraphicsPage gfx = pages::buildGraphicsPage(s, hubGo, *t.tl[9], nullptr);
    for (engine::Behaviour* b : {static_cast<engine::Behaviour*>(&gp), static_cast<engine::Behaviour*>(&ctr),
                                 static_cast<engine::Behaviour*>(&som), static_cast<engine::Behaviour*>(gfx.grafico),
                                 static_cast<engine::Behaviour*>(gfx.sombras)})
        if (b) b->setEnabled(true);
    for (std::size_t k = 6; k <= 9; ++k) bindClicks(*t.tl[k], t);

    // The back buttons of panels 2 .. 9 (labels idi[7] .. idi[10], idi[16] .. idi[19]).
    const std::size_t backLabels[8] = {7, 8, 9, 10, 16, 17, 18, 19};
    for (std::size_t k = 2; k <= 9; ++k) {
        engine::ui::Button& back = menuButton(s, "BackButton" + std::to_string(k), t.tl[k], kTopLeft, {110, -50}, {180, 70}, t,
                                              &TelaIni::Volta, "TelaIni::Volta", &TelaIni::Bip04, "TelaIni::Bip04");
        t.idi[backLabels[k - 2]] = captionOf(back);
    }
    // Leaving a settings page puts its scroll back at the top.
    if (auto* b = s.findByName("BackButton6")->getComponent<engine::ui::Button>()) UI_BIND(b->onClick, &gp, GamePlay, SaiGP);
    if (gfx.grafico)
        if (auto* b = s.findByName("BackButton9")->getComponent<engine::ui::Button>())
            UI_BIND(b->onClick, gfx.grafico, Grafico, SaiGrafico);
    for (std::size_t k = 1; k <= 9; ++k) t.tl[k]->setActive(false);

    // The exit confirmation.
    // It dims and holds off the menu behind it while it asks.
    GameObject& confirm = city::backdrop(s, "ExitConfirm", &hud, Color{0, 0, 0, 0.55f}).gameObject();
    GameObject& box = image(s, "ExitConfirmBox", &confirm, kCentre, {0, 0}, {520, 260}, kPage, "ConfirmPanel").gameObject();
    t.idi[6] = captionOf(menuButton(s, "ExitYes", &box, kCentre, {-110, -60}, {180, 80}, t, &TelaIni::Sair, "TelaIni::Sair",
                                    &TelaIni::Bip03, "TelaIni::Bip03"));
    t.idi[4] = captionOf(menuButton(s, "ExitNo", &box, kCentre, {110, -60}, {180, 80}, t, &TelaIni::ConfCancel,
                                    "TelaIni::ConfCancel", &TelaIni::Bip04, "TelaIni::Bip04"));
    confirm.setActive(false);
    t.conf = &confirm;

    // The loading panel, over everything.
    engine::ui::Image& loading = city::backdrop(s, "LoadingPanel", &hud, Color{0.02f, 0.03f, 0.06f, 0.95f});
    t.idi[21] = &label(s, "LoadingLabel", &loading.gameObject(), kCentre, {0, 0}, {600, 80}, 40);
    loading.gameObject().setActive(false);
    t.load = &loading.gameObject();
}

}  // namespace scenes
