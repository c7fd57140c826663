#include "game/frontend/Hard.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/session/Slots.h"

namespace {

// The bar fills in 25 s of game time.
constexpr float kRate = 0.04f;

using slots::show;

void setText(engine::ui::Text* t, const char* s) {
    if (t) t->setText(s);
}

struct Texts {
    const char* heading;
    const char* cores;
    const char* clock;
    const char* memory;
};

constexpr Texts kTexts[3] = {
    {"Análise básica de seu Mobile:", "CPU Núcleo (core):", "CPU Frequência (clock):", "Memória Ram:"},
    {"Basic analysis of your Mobile:", "CPU (core):", "CPU (clock):", "Ram:"},
    {"Análisis básico de tu Móvil:", "CPU Núcleo (core):", "CPU Frecuencia (clock):", "Memoria Ram:"},
};

}  // namespace

void Hard::update() {
    // 1. The device values, as plain integers.
    const int values[3] = {engine::SystemInfo::processorCount(), engine::SystemInfo::processorFrequency(),
                           engine::SystemInfo::systemMemorySize()};
    for (std::size_t k = 0; k < 3; ++k)
        if (valor[k] && values[k] != shown_[k]) {
            valor[k]->setText(std::to_string(values[k]));
            shown_[k] = values[k];
        }

    // 2. Progress, only while the bar runs.
    if (loadBar && loadBar->enabled()) {
        timeGo += kRate * engine::Time::deltaTime();
        loadBar->setFillAmount(timeGo);
    }

    // 3. The pages. The bounds are strict: exactly on one nothing changes this frame.
    if (timeGo > 0 && timeGo < 0.5f) {
        show(tela[0], true);
        show(tela[1], false);
    }
    if (timeGo > 0.5f && timeGo < 1) {
        show(tela[0], false);
        show(tela[1], true);
    }
    if (timeGo > 1) {
        for (engine::GameObject* g : tela) show(g, false);
        timeGo = 0;
        GoStart();
    }

    // 4. The language: its marker position, its two groups and its texts.
    const int lang = GamePlay::ling;
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const bool on = lang == k;
        if (on) {
            if (set[9] && set[i]) set[9]->setAnchoredPosition(set[i]->anchoredPosition());
            const Texts& t = kTexts[i];
            setText(txt[0], t.heading);
            setText(txt[1], t.cores);
            setText(txt[2], t.clock);
            setText(txt[3], t.memory);
        }
        show(packLing[i], on);
        show(packLing[i + 3], on);
    }

    // 5. The ratings.
    const Bounds bounds[3] = {kCores, kMhz, kMemoryMb};
    for (std::size_t k = 0; k < 3; ++k)
        if (nota[k]) nota[k]->setSprite(spt[static_cast<std::size_t>(rating(values[k], bounds[k]))]);
}

void Hard::Pula() {
    // From the first page to the second at the next frame; from the second out.
    const bool second = tela[1] && tela[1]->activeSelf();
    timeGo = second ? 1.1f : 0.51f;
}

void Hard::chooseLanguage(int lang) {
    GamePlay::ling = lang;
    // Stored at once: the gameplay settings page takes the stored language (or, on a first run, the
    // current one) when it first runs, so the player's first choice is not lost.
    engine::Prefs::setInt("ling", lang);
}

void Hard::Portugues() { chooseLanguage(0); }
void Hard::Ingles() { chooseLanguage(1); }
void Hard::Espanhol() { chooseLanguage(2); }

void Hard::Bip00() {
    if (!aud || aud->isPlaying() || !som[0]) return;
    aud->setClip(som[0]);
    aud->play();
}

void Hard::GoStart() { engine::SceneManager::loadScene("IniTela"); }

void Hard::describe(std::string& out) const { out += "[timeGo=" + std::to_string(timeGo) + "]"; }
