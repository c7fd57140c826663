#include "game/frontend/GamePlay.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"
#include "game/shared/StoredValue.h"
#include "game/shared/Tr.h"

using engine::Prefs;

namespace {

constexpr const char* kFlagKey = "defGp";

void setText(engine::ui::Text* t, const char* s) {
    if (t && s) t->setText(s);
}

using slots::show;

// The stored difficulty for any value of Menu::dif: the nearest of the four choices, rounding the
// gap at 5 up.
int storedDif(int dif) {
    if (dif <= 2) return 2;
    if (dif >= 5) return 6;
    return dif;
}

const char* difText(int stored, int lang) {
    switch (stored) {
        case 2: return tr(lang, "Fácil", "Easy", "Fácil");
        case 3: return tr(lang, "Normal", "Normal", "Normal");
        case 4: return tr(lang, "Difícil", "Hard", "Difícil");
        default: return tr(lang, "Extremo", "Extreme", "Extremo");
    }
}

constexpr const char* kPedLabel[5] = {"0 %", "25 %", "50 %", "75 %", "100 %"};

}  // namespace

void GamePlay::start() {
    defGp = Prefs::getInt(kFlagKey);
    PrimaVez();
}

void GamePlay::PrimaVez() {
    if (defGp == 0) {
        // The language keeps what the player chose before the page first ran (the boot screen's
        // buttons); at program start that is Portuguese.
        hud = 1;
        Menu::dif = 3;
        peds = 2;
        startSequence(PrimaSave());
    } else {
        // A damaged store must not leave a value the labels cannot show and the buttons cannot step
        // back from: what is out of range takes the first-run value again.
        static constexpr int kDifs[] = {2, 3, 4, 6};
        ling = loadStoredInt("ling", 0, 2, 0);
        Menu::dif = loadStoredChoice("dif", kDifs, 4, 3);
        hud = loadStoredInt("hud", 0, 1, 1);
        peds = loadStoredInt("peds", 0, 4, 2);
    }
}

engine::Sequence GamePlay::PrimaSave() {
    co_await engine::wait(0.2f);
    defGp = 1;
    Prefs::setInt(kFlagKey, 1);
}

void GamePlay::update() {
    const int lang = ling;
    if (lang >= 0 && lang <= 2) {
        Prefs::setInt("ling", lang);
        setText(difTxt[0], tr(lang, "Dificuldade", "Difficulty", "Dificultad"));
        setText(hudTxt[0], tr(lang, "Indicador de pipa no combate", "Kite indicator in combat", "Indicador de volantines en combate"));
        setText(pedTxt[0], tr(lang, "Quantidade de pedestres", "Number of pedestrians", "Número de peatones"));
    }

    // Menu::dif keeps whatever it holds; only the stored and shown value is one of the four.
    const int dif = storedDif(Menu::dif);
    Prefs::setInt("dif", dif);
    setText(difTxt[1], difText(dif, lang));

    const int indicator = hud != 0 ? 1 : 0;
    Prefs::setInt("hud", indicator);
    setText(hudTxt[1], indicator ? tr(lang, "Ligado", "On", "Activado") : tr(lang, "Desligado", "Off", "Desactivado"));

    if (peds >= 0 && peds <= 4) {
        Prefs::setInt("peds", peds);
        setText(pedTxt[1], kPedLabel[peds]);
        // From a quarter on the first three groups walk, from a half all six.
        for (std::size_t k = 1; k <= 6; ++k) show(pedGo[k], k <= 3 ? peds >= 1 : peds >= 2);
    }
}

void GamePlay::DifMais() {
    if (Menu::dif < 3)
        Menu::dif = 3;
    else if (Menu::dif == 3)
        Menu::dif = 4;
    else if (Menu::dif == 4)
        Menu::dif = 6;
}

void GamePlay::DifMenos() {
    if (Menu::dif > 4)
        Menu::dif = 4;
    else if (Menu::dif == 4)
        Menu::dif = 3;
    else if (Menu::dif == 3)
        Menu::dif = 2;
}

void GamePlay::HudPipa() {
    if (hud == 0)
        hud = 1;
    else if (hud == 1)
        hud = 0;
}

void GamePlay::PedMais() {
    if (peds >= 0 && peds <= 3) ++peds;
}

void GamePlay::PedMenos() {
    if (peds >= 1 && peds <= 4) --peds;
}

void GamePlay::SaiGP() {
    if (bar) bar->setValue(0);
}

void GamePlay::describe(std::string& out) const {
    out += "[dif=" + std::to_string(Menu::dif) + " hud=" + std::to_string(hud) + " peds=" + std::to_string(peds) +
           " defGp=" + std::to_string(defGp) + "]";
}
