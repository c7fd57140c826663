// The HUD component Menu and everything of the scene it drives: the game clock's arm and the object
// "ClockUni" it carries, the pause button, backdrop and pages, the exit confirmation, the options bar
// and its button, the cinematic bars, the hit overlay, the money panel, the reward-button alert, the
// pedestrians' stop volume and the interface sounds. Menu is created before anything else of the city,
// so its creation step (the session reset, the intro, the map number) runs first.
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/shared/PlayerMode.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

namespace {

// The clock turns far outside the city, where nothing but its listeners' volumes can meet it.
const Vector3 kClockPivot{-200, -100, -200};
constexpr float kClockRadius = 2;
// Menu above the canvases of the player's HUD, so the pause pages cover them.
constexpr int kMenuSortOrder = 10;


engine::ui::Image& imageOf(engine::ui::Button& b) { return *b.gameObject().getComponent<engine::ui::Image>(); }

// A bar of the cinematic frame: filled from the middle of its edge of the screen.
engine::ui::Image& cineBar(engine::Scene& s, const char* name, GameObject* parent, Vector2 anchor, float y) {
    auto& img = image(s, name, parent, anchor, {0, y}, {1280, 70}, Color::black());
    img.type = engine::ui::Image::Type::Filled;
    img.fillMethod = engine::ui::Image::FillMethod::Horizontal;
    img.setRaycastTarget(false);
    return img;
}

// A pause page: a panel with its sprite-labelled buttons laid out in a column.
GameObject& page(engine::Scene& s, const std::string& name, GameObject* parent) {
    auto& img = image(s, name, parent, kCentre, {0, 0}, {760, 520}, kPage, "PausePage");
    return img.gameObject();
}

}  // namespace

void buildClockHud(City& c) {
    engine::Scene& s = c.scene;

    GameObject& menuGo = s.create("Menu");
    Menu& menu = menuGo.addComponent<Menu>();
    c.menu = &menu;
    menu.mapNumber = c.layout.map;

    // The clock: an arm turned by Menu, "ClockUni" on its tip, Menu's tick volume where the tip
    // passes. The tip starts half a turn away, so the first tick comes half a second in. Its collider
    // is swept, so even a long frame cannot carry it over a listener's volume.
    GameObject& arm = s.create("ClockArm");
    arm.transform().setPosition(kClockPivot);
    arm.transform().setEulerAngles(Vector3{0, 0, 180});
    arm.addComponent<engine::Rigidbody>().setIsKinematic(true);
    GameObject& uni = point(s, "ClockUni", &arm, Vector3{0, kClockRadius, 0});
    auto& tip = uni.addComponent<engine::SphereCollider>();
    tip.setRadius(0.1f);
    tip.setIsTrigger(true);
    tip.setSweptMotion(true);
    menu.clockRot = &arm.transform();
    c.clockTick = kClockPivot + Vector3{0, kClockRadius, 0};
    menuGo.transform().setPosition(c.clockTick);
    auto& vol = menuGo.addComponent<engine::BoxCollider>();
    vol.setSize(Vector3{0.5f, 0.5f, 0.5f});
    vol.setIsTrigger(true);

    // The pedestrians' stop volume: at height 28 it holds every pedestrian of the city, at 0 none.
    GameObject& stop = s.create("ColStop");
    stop.transform().setPosition(Vector3{512, 0, 512});
    auto& stopBox = stop.addComponent<engine::BoxCollider>();
    stopBox.setSize(Vector3{1100, 20, 1100});
    stopBox.setIsTrigger(true);
    menu.colStop = &stop.transform();

    // Interface sounds.
    auto& aud = menuGo.addComponent<engine::AudioSource>();
    menu.aud = &aud;
    const float tones[7] = {660, 520, 780, 440, 880, 990, 600};
    for (int i = 0; i < 7; ++i)
        menu.som[static_cast<std::size_t>(i)] =
            engine::AudioClip::make("Bip0" + std::to_string(i), 0.12f, i == 5 ? engine::SoundKind::Chirp : engine::SoundKind::Tone,
                                    tones[i], i == 5 ? 1400.0f : 0.0f);

    // Menu's own canvas, above the player's HUD.
    GameObject& hud = s.create("MenuHud");
    hud.addComponent<engine::ui::Canvas>().setSortOrder(kMenuSortOrder);

    // Cinematic bars and the hit overlay.
    GameObject& cine = panel(s, "CineBars", &hud).gameObject();
    engine::ui::Image& top = cineBar(s, "CineTop", &cine, kTop, -35);
    engine::ui::Image& bottom = cineBar(s, "CineBottom", &cine, kBottom, 35);
    menu.cineGo = &cine;
    menu.cineImg = {&top, &bottom};
    engine::ui::Image& hit = image(s, "HitOverlay", &hud, kCentre, {0, 0}, {1280, 720}, Color{0.8f, 0.05f, 0.05f, 0.3f}, "HitFrame");
    hit.setRaycastTarget(false);
    hit.rectTransform().setLocalScale(Vector3{2, 2, 0});
    hit.gameObject().setActive(false);
    menu.screenX = {&hit.gameObject()};

    // The money panel (its label is the HUD money label).
    GameObject& money = image(s, "MoneyPanel", &hud, kTop, {0, -105}, {260, 60}, Color::black(), "MoneyPanel").gameObject();
    engine::ui::Text& moneyText = label(s, "MoneyLabel", &money, kCentre, {20, 0}, {200, 50}, 26);
    money.setActive(false);
    menu.show = {&money};

    // The reward button with its alert ring and pin; the advertising scheduler shows it.
    engine::ui::Button& reward = button(s, "RewardButton", &hud, kTopLeft, {70, -255}, {100, 100}, kButton, nullptr, "Reward0");
    engine::ui::RectTransform& ring = image(s, "RewardRing", &reward.gameObject(), kCentre, {0, 0}, {130, 130}, Color{1, 0.85f, 0.2f, 1}, "Ring").rectTransform();
    ring.graphic()->setRaycastTarget(false);
    engine::ui::RectTransform& pin = image(s, "RewardPin", &reward.gameObject(), kCentre, {90, -30}, {30, 30}, Color{1, 0.2f, 0.2f, 1}, "Pin").rectTransform();
    pin.graphic()->setRaycastTarget(false);
    reward.gameObject().setActive(false);
    menu.adGo = &reward.gameObject();
    menu.adAlert = {&ring, &pin};

    // The options bar and its button (on foot: slow motion while it is open).
    engine::ui::Button& optBtn = button(s, "OptionsButton", &hud, kTopLeft, {190, -60}, {80, 80}, kButton, nullptr, "BarClosed");
    UI_BIND(optBtn.onClick, &menu, Menu, BarOn);
    UI_BIND(optBtn.onClick, &menu, Menu, Bip01);
    // It holds the quick options the game keeps running for (in slow motion): the language flags
    // and the master volume (the sound page's component, which Menu keeps on while the bar is open;
    // settings.cpp and texts.cpp bind them).
    GameObject& bar = image(s, "OptionsBar", &hud, kTopLeft, {330, -185}, {620, 90}, Color{0, 0, 0, 0.55f}, "OptionsBar").gameObject();
    const char* barFlags[3] = {"FlagPt", "FlagEn", "FlagEs"};
    for (int i = 0; i < 3; ++i) {
        engine::ui::Button& f = button(s, std::string("Bar") + barFlags[i], &bar, kCentre, {-245.0f + 110.0f * static_cast<float>(i), 0},
                                       {100, 64}, kButton, nullptr, barFlags[i]);
        UI_BIND(f.onClick, &menu, Menu, Bip00);
    }
    button(s, "BarVolMenos", &bar, kCentre, {75, 0}, {60, 60}, kButton, nullptr, "MinusIcon");
    image(s, "BarVolIcon", &bar, kCentre, {130, 0}, {40, 40}, Color::white(), "VolumeMark").setRaycastTarget(false);
    engine::ui::Image& track = image(s, "BarVolTrack", &bar, kCentre, {195, 0}, {70, 16}, Color{1, 1, 1, 0.2f}, "Bar");
    track.setRaycastTarget(false);
    engine::ui::Image& fill = image(s, "BarVolume", &track.gameObject(), kCentre, {0, 0}, {70, 16}, Color{0.3f, 0.8f, 0.4f, 1});
    fill.type = engine::ui::Image::Type::Filled;
    fill.fillMethod = engine::ui::Image::FillMethod::Horizontal;
    fill.setRaycastTarget(false);
    button(s, "BarVolMais", &bar, kCentre, {270, 0}, {60, 60}, kButton, nullptr, "PlusIcon");
    bar.setActive(false);
    menu.barBtn = {&bar, nullptr};

    // The pause button, the backdrop and the six pages.
    engine::ui::Button& pauseBtn = button(s, "PauseButton", &hud, kTopLeft, {80, -60}, {80, 80}, kButton, nullptr, "PauseIcon");
    UI_BIND(pauseBtn.onClick, &menu, Menu, PauseOn);
    UI_BIND(pauseBtn.onClick, &menu, Menu, Bip00);
    menu.telaS[0] = &backdrop(s, "PauseBackdrop", &hud, Color{0, 0, 0, 0.6f}).gameObject();

    GameObject& p1 = page(s, "PausePage1", &hud);
    engine::ui::Button& resume = button(s, "ResumeButton", &p1, kCentre, {0, 140}, {320, 90}, kButton, nullptr, "PlayIcon");
    UI_BIND(resume.onClick, &menu, Menu, Resume);
    UI_BIND(resume.onClick, &menu, Menu, Bip02);
    engine::ui::Button& options = button(s, "OptionsPageButton", &p1, kCentre, {0, 30}, {320, 90}, kButton, nullptr, "GearIcon");
    UI_BIND(options.onClick, &menu, Menu, Options);
    UI_BIND(options.onClick, &menu, Menu, Bip00);
    engine::ui::Button& exit = button(s, "ExitButton", &p1, kCentre, {0, -80}, {320, 90}, kButton, nullptr, "ExitIcon");
    UI_BIND(exit.onClick, &menu, Menu, ConfirSair);
    UI_BIND(exit.onClick, &menu, Menu, Bip03);
    engine::ui::Text& pauseMoney = label(s, "PauseMoney", &p1, kCentre, {-200, -200}, {300, 50}, 26);
    engine::ui::Text& difLabel = label(s, "PauseDifficulty", &p1, kCentre, {200, -200}, {300, 50}, 26);
    menu.dinHud = {&moneyText, &pauseMoney};
    menu.difStats = {&difLabel, nullptr};

    GameObject& p2 = page(s, "PausePage2", &hud);
    struct Entry {
        const char* name;
        const char* sprite;
        void (Menu::*fn)();
        const char* method;
    };
    const Entry settings[4] = {{"GameplayButton", "GameplayIcon", &Menu::GameP, "Menu::GameP"},
                               {"ControlsButton", "ControlsIcon", &Menu::Controle, "Menu::Controle"},
                               {"SoundButton", "SoundIcon", &Menu::Som, "Menu::Som"},
                               {"GraphicsButton", "GraphicsIcon", &Menu::Graficos, "Menu::Graficos"}};
    for (int i = 0; i < 4; ++i) {
        const Entry& e = settings[i];
        engine::ui::Button& b = button(s, e.name, &p2, kCentre, {-240.0f + 160.0f * i, 40}, {140, 140}, kButton, nullptr, e.sprite);
        Menu* m = &menu;
        auto fn = e.fn;
        b.onClick.bind(e.method, [m, fn] { (m->*fn)(); });
        UI_BIND(b.onClick, &menu, Menu, Bip00);
    }
    menu.telaS[1] = &p1;
    menu.telaS[2] = &p2;
    // Pages 3..6 hold the settings pages; the graphics page (6) is shown without the backdrop.
    const char* pageNames[4] = {"PausePage3", "PausePage4", "PausePage5", "PausePage6"};
    for (int k = 3; k <= 6; ++k) menu.telaS[static_cast<std::size_t>(k)] = &page(s, pageNames[k - 3], &hud);
    // Every page but the first has a back button.
    for (int k = 2; k <= 6; ++k) {
        engine::ui::Button& back = button(s, std::string("BackButton") + std::to_string(k), menu.telaS[static_cast<std::size_t>(k)],
                                          kTopLeft, {70, -60}, {90, 90}, kButton, nullptr, "BackIcon");
        UI_BIND(back.onClick, &menu, Menu, SaiTela);
        UI_BIND(back.onClick, &menu, Menu, Bip04);
    }
    for (GameObject* g : menu.telaS) g->setActive(false);

    // The language selector of the pause pages and its marker.
    GameObject& lang = rect(s, "LanguagePack", &hud, kBottom, {0, 50}, {420, 90}).gameObject();
    const char* langs[3] = {"LangPt", "LangEn", "LangEs"};
    for (int i = 0; i < 3; ++i)
        menu.set[static_cast<std::size_t>(i)] =
            &imageOf(button(s, langs[i], &lang, kCentre, {-130.0f + 130.0f * i, 0}, {110, 70}, kButton, nullptr, langs[i])).rectTransform();
    engine::ui::Image& marker = image(s, "LangMarker", &lang, kCentre, {-130, 0}, {120, 80}, Color{1, 0.85f, 0.2f, 0.6f}, "Frame");
    marker.setRaycastTarget(false);
    menu.set[9] = &marker.rectTransform();
    lang.setActive(false);
    menu.idiPack = &lang;

    // The exit confirmation.
    // It dims and holds off the page behind it while it asks.
    GameObject& confirm = backdrop(s, "ExitConfirm", &hud, Color{0, 0, 0, 0.55f}).gameObject();
    GameObject& box = image(s, "ExitConfirmBox", &confirm, kCentre, {0, 0}, {520, 260}, kPage, "ConfirmPanel").gameObject();
    engine::ui::Button& yes = button(s, "ExitYes", &box, kCentre, {-110, -60}, {180, 80}, kButton, nullptr, "YesIcon");
    UI_BIND(yes.onClick, &menu, Menu, SairTelaIni);
    engine::ui::Button& no = button(s, "ExitNo", &box, kCentre, {110, -60}, {180, 80}, kButton, nullptr, "NoIcon");
    UI_BIND(no.onClick, &menu, Menu, CancelSair);
    confirm.setActive(false);
    menu.confsai = &confirm;

    menu.btImg = {&imageOf(reward), nullptr, &imageOf(optBtn)};
    menu.spt = {engine::ui::Sprite("Reward0"), engine::ui::Sprite("Reward1"), engine::ui::Sprite("BarClosed"),
                engine::ui::Sprite("BarOpen")};
    menu.cor = {kButton, Color{1, 0.8f, 0.25f, 1}};
}

void linkClockHud(City& c) {
    Menu& menu = *c.menu;
    // The clothes sensor box of the avatar pulses with the clock.
    if (c.avatar)
        if (engine::Transform* clothes = c.avatar->transform().find("Clothes"))
            menu.roupaCol = clothes->gameObject().getComponent<engine::BoxCollider>();
    // The sea: the first water block's material scrolls while the player is at a sea stretch.
    for (const auto& o : c.scene.objects())
        if (o->compareTag(engine::Tag("Agua")))
            if (auto* r = o->getComponent<engine::MeshRenderer>()) {
                menu.ondas[0] = r->material();
                break;
            }
    // The stick handles held centred while the controls come back.
    if (c.mov && c.mov->fadeJoy.size() > 1 && c.mov->fadeJoy[1]) menu.ctrManche[0] = &c.mov->fadeJoy[1]->rectTransform();
    if (c.eixo) menu.ctrManche[1] = c.eixo->joyDesb;
}

}  // namespace scenes::city
