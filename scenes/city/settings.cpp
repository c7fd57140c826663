// The settings pages of the pause menu: gameplay (difficulty, kite indicator, pedestrian density),
// controls (look sensitivity, stick fade, stick visibility) and sound (master volume), each a row of
// caption, value and buttons on its pause page. The three page components sit on one object of their
// own, always active, because the pages they write to are hidden most of the time; Menu switches the
// components with the pause menu and holds them on for a moment after each scene start, so every
// city scene loads or creates the settings once before the clock's first tick.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/Controle.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Som.h"
#include "game/session/Menu.h"
#include "scenes/city/CityParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes::city {

namespace {

const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kRight{1, 0.5f};
const Color kButton{1, 1, 1, 0.9f};
const Color kRow{1, 1, 1, 0.08f};

// Which of Menu's menu components each page is. Entry 0 decides when Menu lets the components go and
// entry 5 when it brings them back, so both must be filled; 2, 3 and 4 (the one the options bar
// keeps) and 7 are left for the graphics page and whatever else the menu needs.
constexpr std::size_t kGameplaySlot = 0;
constexpr std::size_t kControlsSlot = 1;
constexpr std::size_t kSoundSlot = 5;

constexpr float kRowTop = 150;
constexpr float kRowStep = 120;

struct Row {
    engine::ui::Text* caption;
    engine::ui::Text* value;
    GameObject* row;
};

// One setting: the caption across the top of the row, the value between its two buttons below.
Row row(engine::Scene& s, const std::string& name, GameObject* parent, int index) {
    const float y = kRowTop - kRowStep * static_cast<float>(index);
    GameObject& r = image(s, name + "Row", parent, kCentre, {0, y}, {660, 110}, kRow).gameObject();
    r.getComponent<engine::ui::Image>()->setRaycastTarget(false);
    engine::ui::Text& caption = label(s, name + "Caption", &r, kCentre, {0, 28}, {640, 40}, 24);
    engine::ui::Text& value = label(s, name + "Value", &r, kCentre, {0, -22}, {300, 50}, 28);
    return {&caption, &value, &r};
}

engine::ui::Button& stepButton(engine::Scene& s, const std::string& name, GameObject* parent, float x, const char* text) {
    return button(s, name, parent, kCentre, {x, -22}, {80, 60}, kButton, text);
}

GameObject& pageOf(Menu& menu, std::size_t k) { return *menu.telaS[k]; }

void buildGameplay(City& c, GameObject& host, GameObject& page) {
    engine::Scene& s = c.scene;
    Menu& menu = *c.menu;
    GamePlay& gp = host.addComponent<GamePlay>();
    gp.setEnabled(false);
    menu.mono[kGameplaySlot] = &gp;

    // The rows scroll under the page's bar (they fit as they are; the bar is there for more).
    GameObject& rows = panel(s, "GameplayRows", &page).gameObject();
    const Row dif = row(s, "Difficulty", &rows, 0);
    const Row ind = row(s, "KiteIndicator", &rows, 1);
    const Row ped = row(s, "Pedestrians", &rows, 2);
    gp.difTxt = {dif.caption, dif.value};
    gp.hudTxt = {ind.caption, ind.value};
    gp.pedTxt = {ped.caption, ped.value};

    engine::ui::Button& difMenos = stepButton(s, "DifMenos", dif.row, -220, "-");
    UI_BIND(difMenos.onClick, &gp, GamePlay, DifMenos);
    engine::ui::Button& difMais = stepButton(s, "DifMais", dif.row, 220, "+");
    UI_BIND(difMais.onClick, &gp, GamePlay, DifMais);
    engine::ui::Button& hudPipa = stepButton(s, "HudPipa", ind.row, 220, "<>");
    UI_BIND(hudPipa.onClick, &gp, GamePlay, HudPipa);
    engine::ui::Button& pedMenos = stepButton(s, "PedMenos", ped.row, -220, "-");
    UI_BIND(pedMenos.onClick, &gp, GamePlay, PedMenos);
    engine::ui::Button& pedMais = stepButton(s, "PedMais", ped.row, 220, "+");
    UI_BIND(pedMais.onClick, &gp, GamePlay, PedMais);
    for (engine::ui::Button* b : {&difMenos, &difMais, &hudPipa, &pedMenos, &pedMais}) UI_BIND(b->onClick, &menu, Menu, Bip00);

    engine::ui::Image& barImg = image(s, "GameplayBar", &page, kRight, {-25, 0}, {20, 440}, Color{1, 1, 1, 0.2f});
    engine::ui::Image& handle = image(s, "GameplayBarHandle", &barImg.gameObject(), kCentre, {0, 0}, {20, 120}, kButton);
    handle.setRaycastTarget(false);
    auto& bar = barImg.gameObject().addComponent<engine::ui::Scrollbar>();
    bar.handleRect = &handle.rectTransform();
    bar.direction = engine::ui::Scrollbar::Direction::TopToBottom;
    bar.setSize(0.3f);
    engine::ui::RectTransform* rowsRect = &engine::ui::ensureRectTransform(rows);
    bar.onValueChanged.bind("GameplayRows::scroll", [rowsRect](float v) { rowsRect->setAnchoredPosition({0, 120 * v}); });
    gp.bar = &bar;

    // Leaving the page puts its scroll back at the top.
    if (GameObject* back = s.findByName("BackButton3"))
        if (auto* b = back->getComponent<engine::ui::Button>()) UI_BIND(b->onClick, &gp, GamePlay, SaiGP);

    // The pause page's difficulty readout copies the gameplay page's value label.
    menu.difStats[1] = dif.value;
}

void buildControls(City& c, GameObject& host, GameObject& page) {
    engine::Scene& s = c.scene;
    Menu& menu = *c.menu;
    Controle& ctr = host.addComponent<Controle>();
    ctr.setEnabled(false);
    menu.mono[kControlsSlot] = &ctr;

    const Row sen = row(s, "Sensitivity", &page, 0);
    const Row fad = row(s, "StickFade", &page, 1);
    const Row eye = row(s, "StickView", &page, 2);
    ctr.senTxt = {sen.caption, sen.value};
    ctr.fadTxt = {fad.caption, fad.value};
    ctr.eyeTxt = {eye.caption, eye.value};

    struct Pair {
        GameObject* row;
        const char* less;
        const char* more;
        void (Controle::*lessFn)();
        void (Controle::*moreFn)();
        const char* lessName;
        const char* moreName;
    };
    const Pair pairs[3] = {
        {sen.row, "SensibMenos", "SensibMais", &Controle::SensibMenos, &Controle::SensibMais, "Controle::SensibMenos", "Controle::SensibMais"},
        {fad.row, "FadeMenos", "FadeMais", &Controle::FadeMenos, &Controle::FadeMais, "Controle::FadeMenos", "Controle::FadeMais"},
        {eye.row, "EyeMenos", "EyeMais", &Controle::EyeMenos, &Controle::EyeMais, "Controle::EyeMenos", "Controle::EyeMais"}};
    Controle* p = &ctr;
    for (const Pair& e : pairs) {
        engine::ui::Button& less = stepButton(s, e.less, e.row, -220, "-");
        less.onClick.bind(e.lessName, [p, fn = e.lessFn] { (p->*fn)(); });
        engine::ui::Button& more = stepButton(s, e.more, e.row, 220, "+");
        more.onClick.bind(e.moreName, [p, fn = e.moreFn] { (p->*fn)(); });
        UI_BIND(less.onClick, &menu, Menu, Bip00);
        UI_BIND(more.onClick, &menu, Menu, Bip00);
    }
}

void buildSound(City& c, GameObject& host, GameObject& page) {
    engine::Scene& s = c.scene;
    Menu& menu = *c.menu;
    Som& som = host.addComponent<Som>();
    som.setEnabled(false);
    menu.mono[kSoundSlot] = &som;

    const Row vol = row(s, "Volume", &page, 0);
    som.txt = {vol.caption, vol.value};
    engine::ui::Button& menos = stepButton(s, "VolMenos", vol.row, -220, "-");
    UI_BIND(menos.onClick, &som, Som, Menos);
    engine::ui::Button& mais = stepButton(s, "VolMais", vol.row, 220, "+");
    UI_BIND(mais.onClick, &som, Som, Mais);
    UI_BIND(menos.onClick, &menu, Menu, Bip00);
    UI_BIND(mais.onClick, &menu, Menu, Bip00);

    // The volume as a bar that fills from the left.
    engine::ui::Image& track = image(s, "VolumeTrack", &page, kCentre, {0, 0}, {500, 30}, Color{1, 1, 1, 0.15f});
    track.setRaycastTarget(false);
    engine::ui::Image& fill = image(s, "VolumeBar", &track.gameObject(), kCentre, {0, 0}, {500, 30}, Color{0.3f, 0.8f, 0.4f, 1});
    fill.type = engine::ui::Image::Type::Filled;
    fill.fillMethod = engine::ui::Image::FillMethod::Horizontal;
    fill.setRaycastTarget(false);
    som.bar = &fill;
}

}  // namespace

void buildSettings(City& c) {
    if (!c.menu) return;
    Menu& menu = *c.menu;
    for (std::size_t k = 3; k <= 5; ++k)
        if (!menu.telaS[k]) return;
    GameObject& host = c.scene.create("SettingsPages");
    buildGameplay(c, host, pageOf(menu, 3));
    buildControls(c, host, pageOf(menu, 4));
    buildSound(c, host, pageOf(menu, 5));
}

}  // namespace scenes::city
