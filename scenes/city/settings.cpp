// The settings pages of the pause menu: gameplay, controls and sound, each on its pause page. The
// three page components sit on one object of their own, always active, because the pages they write
// to are hidden most of the time; Menu switches the components with the pause menu and holds them on
// for a moment after each scene start, so every city scene loads or creates the settings once before
// the clock's first tick. The pages themselves are the ones the start screen shows too.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/Controle.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Som.h"
#include "game/session/Menu.h"
#include "scenes/city/CityParts.h"
#include "scenes/pages/SettingsPages.h"

namespace scenes::city {

namespace {

// Which of Menu's menu components each page is. Entry 0 decides when Menu lets the components go and
// entry 5 when it brings them back, so both must be filled; 2, 3 and 4 (the one the options bar
// keeps) and 7 are left for the graphics page and whatever else the menu needs.
constexpr std::size_t kGameplaySlot = 0;
constexpr std::size_t kControlsSlot = 5;
// The options bar's volume steps belong to the sound page: Menu keeps entry 4 on while the bar is open.
constexpr std::size_t kSoundSlot = 4;

// Every step button of a page clicks like the rest of the pause menu (the back buttons have their
// own sound already).
}  // namespace

void buildSettings(City& c) {
    if (!c.menu) return;
    Menu& menu = *c.menu;
    for (std::size_t k = 3; k <= 5; ++k)
        if (!menu.telaS[k]) return;
    engine::Scene& s = c.scene;
    GameObject& host = s.create("SettingsPages");

    GameObject& gameplayPage = *menu.telaS[3];
    GamePlay& gp = pages::buildGameplayPage(s, host, gameplayPage);
    menu.mono[kGameplaySlot] = &gp;
    bindClicks(gameplayPage, menu);
    // Leaving the page puts its scroll back at the top.
    if (GameObject* back = s.findByName("BackButton3"))
        if (auto* b = back->getComponent<engine::ui::Button>()) UI_BIND(b->onClick, &gp, GamePlay, SaiGP);
    // The pause page's difficulty readout copies the gameplay page's value label.
    menu.difStats[1] = gp.difTxt[1];

    GameObject& controlsPage = *menu.telaS[4];
    menu.mono[kControlsSlot] = &pages::buildControlsPage(s, host, controlsPage);
    bindClicks(controlsPage, menu);

    GameObject& soundPage = *menu.telaS[5];
    Som& som = pages::buildSoundPage(s, host, soundPage);
    menu.mono[kSoundSlot] = &som;
    bindClicks(soundPage, menu);
    // The options bar steps the same volume and shows it in its own bar; the page keeps its value.
    if (GameObject* less = s.findByName("BarVolMenos"))
        if (auto* b = less->getComponent<engine::ui::Button>()) {
            UI_BIND(b->onClick, &som, Som, Menos);
            UI_BIND(b->onClick, &menu, Menu, Bip00);
        }
    if (GameObject* more = s.findByName("BarVolMais"))
        if (auto* b = more->getComponent<engine::ui::Button>()) {
            UI_BIND(b->onClick, &som, Som, Mais);
            UI_BIND(b->onClick, &menu, Menu, Bip00);
        }
    if (GameObject* fill = s.findByName("BarVolume")) {
        som.bar = fill->getComponent<engine::ui::Image>();
        if (GameObject* track = s.findByName("VolumeTrack")) track->setActive(false);
    }
}

}  // namespace scenes::city
