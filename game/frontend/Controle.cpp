/*
 * Keeps three control settings in the static fields of UiVirtJoyLook, which the buttons change and
 * update copies to the store and the labels. At start the flag defCtr decides whether those fields
 * take fixed defaults or the stored values. The buttons write nothing to the store themselves: a
 * change is saved and shown by the next update.
 */
#include "game/frontend/Controle.h"

#include <cmath>

#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/UiVirtJoyLook.h"
#include "game/shared/StoredValue.h"
#include "game/shared/Tr.h"

using engine::Prefs;

namespace {

constexpr const char* kFlagKey = "defCtr";

void setText(engine::ui::Text* t, const char* s) {
    if (t && s) t->setText(s);
}

// Keeps the gain within 28..42, which also keeps the label index in update within its array.
float clampSensi(float s) {
    if (s < Controle::kSensiMin) return Controle::kSensiMin;
    if (s > Controle::kSensiMax) return Controle::kSensiMax;
    return s;
}

// The shown steps of the gain: 28 is "1", 42 is "15".
constexpr const char* kSensiLabel[15] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};

}  // namespace

void Controle::start() {
    defCtr = Prefs::getInt(kFlagKey);
    PrimaVez();
}

void Controle::PrimaVez() {
    // Development runs (--dev) start with fading sticks.
    const int firstFade = engine::Platform::isEditor() ? 1 : 0;
    // These defaults are not written here; update stores them on its next run, while the flag
    // still reads 0.
    if (defCtr == 0) {
        UiVirtJoyLook::sensi = kSensiFirst;
        UiVirtJoyLook::fadeMode = firstFade;
        UiVirtJoyLook::viewEye = 0;
        startSequence(PrimaSave());
    } else {
        // A damaged store must not leave a value the labels cannot show and the buttons cannot step
        // back from: a gain out of range or between two steps, or a switch out of range, takes the
        // first-run value again.
        UiVirtJoyLook::sensi = loadStoredFloat("sensiV", kSensiMin, kSensiMax, kSensiFirst);
        // A fraction passes the range check of the load, so it is caught here: 30.5 has the floor
        // 30, differs from it and becomes 35.
        if (UiVirtJoyLook::sensi != std::floor(UiVirtJoyLook::sensi)) {
            UiVirtJoyLook::sensi = kSensiFirst;
            Prefs::setFloat("sensiV", kSensiFirst);
        }
        UiVirtJoyLook::fadeMode = loadStoredInt("fadeJoy", 0, 1, firstFade);
        UiVirtJoyLook::viewEye = loadStoredInt("eye", 0, 1, 0);
    }
}

// The wait leaves time for update to store the defaults before the flag marks them as present. If
// the program ends sooner, the key is still unset and the next start takes the defaults again.
engine::Sequence Controle::PrimaSave() {
    co_await engine::wait(0.2f);
    defCtr = 1;
    Prefs::setInt(kFlagKey, 1);
}

void Controle::update() {
    // Read every frame, so a language change on another page reaches these labels without a
    // restart.
    const int lang = GamePlay::ling;
    setText(senTxt[0], tr(lang, "Sensibilidade da visão", "Vision sensitivity", "Sensibilidad de la visión"));
    setText(fadTxt[0], tr(lang, "Desvanecimento de controle", "Control fade", "Controles de desvanecimiento"));
    setText(eyeTxt[0], tr(lang, "Controle de visão", "Vision control", "Control de la visión"));

    // Compared exactly: a fraction between two steps is neither shown nor stored.
    const float s = UiVirtJoyLook::sensi;
    // A value outside the range gets through as well and is clamped for the store and label, while
    // sensi itself stays as it is.
    if (s <= kSensiMin || s >= kSensiMax || s == std::floor(s)) {
        const float step = clampSensi(s);
        Prefs::setFloat("sensiV", step);
        // The index is the distance from the minimum: 35 - 28 = 7 gives "8", and 42 - 28 = 14
        // gives "15", the last entry.
        setText(senTxt[1], kSensiLabel[static_cast<int>(step) - static_cast<int>(kSensiMin)]);
    }

    const int fade = UiVirtJoyLook::fadeMode;
    // Any other value leaves both the key and the label as they were.
    if (fade == 0 || fade == 1) {
        Prefs::setInt("fadeJoy", fade);
        setText(fadTxt[1], fade ? tr(lang, "Desvanecimento ligado", "Fade on", "Desvanecimiento encendido")
                                : tr(lang, "Desvanecimento desligado", "Fade off", "Desvanecimiento desactivado"));
    }

    const int eye = UiVirtJoyLook::viewEye;
    if (eye == 0 || eye == 1) {
        Prefs::setInt("eye", eye);
        setText(eyeTxt[1], eye ? tr(lang, "Mostrar ao tocar", "Show on touch", "Mostrar al tacto")
                               : tr(lang, "Sempre oculto", "Always hidden", "Siempre escondido"));
    }
}

// At the top step 42 + 1 = 43 is clamped back to 42, so further presses change nothing.
void Controle::SensibMais() { UiVirtJoyLook::sensi = clampSensi(UiVirtJoyLook::sensi + 1); }

void Controle::SensibMenos() { UiVirtJoyLook::sensi = clampSensi(UiVirtJoyLook::sensi - 1); }

// Each of these buttons moves its switch one way only, so pressing it again has no effect, and a
// value other than 0 or 1 is left alone.
void Controle::FadeMais() {
    if (UiVirtJoyLook::fadeMode == 0) UiVirtJoyLook::fadeMode = 1;
}

void Controle::FadeMenos() {
    if (UiVirtJoyLook::fadeMode == 1) UiVirtJoyLook::fadeMode = 0;
}

void Controle::EyeMais() {
    if (UiVirtJoyLook::viewEye == 0) UiVirtJoyLook::viewEye = 1;
}

void Controle::EyeMenos() {
    if (UiVirtJoyLook::viewEye == 1) UiVirtJoyLook::viewEye = 0;
}

void Controle::describe(std::string& out) const {
    // The cast drops a fraction, so 30.5 prints as 30.
    out += "[sensi=" + std::to_string(static_cast<int>(UiVirtJoyLook::sensi)) +
           " fade=" + std::to_string(UiVirtJoyLook::fadeMode) + " eye=" + std::to_string(UiVirtJoyLook::viewEye) +
           " defCtr=" + std::to_string(defCtr) + "]";
}
