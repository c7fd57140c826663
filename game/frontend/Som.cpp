/*
 * Takes the master volume from first run to storage: `start` picks the opening value by the flag,
 * the buttons nudge it, and `update` brings it back into range before passing it on. The buttons
 * touch nothing but `volG`, so a press is heard and stored at the next update.
 */
#include "game/frontend/Som.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/shared/StoredValue.h"
#include "game/shared/Tr.h"

using engine::Prefs;

namespace {
constexpr const char* kFlagKey = "defSom";
}

void Som::start() {
    defSom = Prefs::getInt(kFlagKey);
    PrimaVez();
}

void Som::applyStoredVolume() {
    engine::AudioListener::setVolume(Prefs::getInt(kFlagKey) == 0 ? 1.0f : loadStoredFloat("volG", 0, 1, 1));
}

void Som::PrimaVez() {
    if (defSom == 0) {
        volG = 1;
        startSequence(PrimaSave());
    } else {
        volG = loadStoredFloat("volG", 0, 1, 1);
    }
}

engine::Sequence Som::PrimaSave() {
    co_await engine::wait(0.2f);
    defSom = 1;
    Prefs::setInt(kFlagKey, 1);
}

void Som::update() {
    // Into range before anything uses it: ten steps down from 1 leave a hair below zero in float,
    // and a damaged store may hold anything; neither may reach the mixer or the label.
    if (volG <= 0) volG = 0;
    if (volG >= 1) volG = 1;
    // NaN fails both comparisons above and is the one value unequal to itself, so it ends as
    // silence.
    if (volG != volG) volG = 0;

    engine::AudioListener::setVolume(volG);
    // `shown_` starts at -1, outside the range, so the first update writes the label even at
    // volume 0.
    if (txt[1] && volG != shown_) {
        txt[1]->setText(engine::Locale::format1(volG));
        shown_ = volG;
    }
    if (bar) bar->setFillAmount(volG);
    if (txt[0])
        if (const char* s = tr(GamePlay::ling, "Volume Geral", "General Volume", "Volumen general")) txt[0]->setText(s);
    Prefs::setFloat("volG", volG);
}

// From 1 a press gives 1.1, which the next update cuts to 1; a further press before that does
// nothing.
void Som::Mais() {
    if (volG >= 0 && volG <= 1) volG += 0.1f;
}

void Som::Menos() {
    if (volG >= 0 && volG <= 1) volG -= 0.1f;
}

void Som::describe(std::string& out) const { out += "[volG=" + engine::Locale::format1(volG) + " defSom=" + std::to_string(defSom) + "]"; }
