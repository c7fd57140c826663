#include "game/frontend/Grafico.h"

#include <cstdio>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/session/Slots.h"
#include "game/shared/StoredValue.h"
#include "game/shared/Tr.h"

using engine::LightShadows;
using engine::Prefs;
using engine::QualitySettings;
using engine::ShadowQuality;
using engine::ShadowResolution;

namespace {

constexpr const char* kFlagKey = "defGfx";

// The first run picks the 1024 x 600 choice on screens wider than this.
constexpr int kReduceAbove = 1024;
constexpr int kReducedChoice = 5;
// No display is wider or taller than this; a stored native size beyond it is damage.
constexpr int kMaxNativeSize = 16384;

constexpr int kSamples[4] = {0, 2, 4, 8};
constexpr ShadowResolution kShadowRes[4] = {ShadowResolution::Low, ShadowResolution::Medium, ShadowResolution::High,
                                            ShadowResolution::VeryHigh};

struct ShadowPreset {
    ShadowQuality rendered;
    LightShadows sun;
    float distanceSceneOff;
    float distanceSceneOn;
};
constexpr ShadowPreset kShadows[5] = {
    {ShadowQuality::Disable, LightShadows::None, 2, 2},
    {ShadowQuality::HardOnly, LightShadows::Hard, 16, 24},
    {ShadowQuality::HardOnly, LightShadows::Hard, 24, 32},
    {ShadowQuality::All, LightShadows::Hard, 28, 64},
    {ShadowQuality::All, LightShadows::Soft, 32, 128},
};

const engine::Color kSmaller{0, 1, 1, 1};
const engine::Color kEqual{0, 1, 0, 1};
const engine::Color kLarger{1, 0, 0, 1};

void setText(engine::ui::Text* t, const char* s) {
    if (t && s) t->setText(s);
}

using slots::show;

void writeSize(engine::ui::Text* t, int w, int h) {
    if (!t) return;
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%d x %d", w, h);
    if (n > 0) t->setText(std::string_view(buf, static_cast<std::size_t>(n)));
}

const char* qualityText(int q, int lang) {
    switch (q) {
        case 0: return tr(lang, "Muito Baixa", "Very Low", "Muy baja");
        case 1: return tr(lang, "Baixa", "Low", "Baja");
        case 2: return tr(lang, "Média", "Medium", "Promedio");
        case 3: return tr(lang, "Alta", "High", "Alta");
        case 4: return tr(lang, "Muito Alta", "Very High", "Muy alta");
        default: return "Ultra";  // the same in every language, and for any language
    }
}

const char* shadowText(int s, int lang) {
    switch (s) {
        case 0: return tr(lang, "Muito Baixa", "Very Low", "Muy Baja");
        case 1: return tr(lang, "Baixa", "Low", "Baja");
        case 2: return tr(lang, "Média", "Medium", "Promedio");
        case 3: return tr(lang, "Alta", "High", "Alta");
        default: return tr(lang, "Muito Alta", "Very High", "Muy alta");
    }
}

const char* shadowResText(int r, int lang) {
    switch (r) {
        case 0: return tr(lang, "Baixa", "Low", "Baja");
        case 1: return tr(lang, "Média", "Medium", "Promedio");
        case 2: return tr(lang, "Alta", "High", "Alta");
        default: return tr(lang, "Muito Alta", "Very High", "Muy alta");
    }
}

const char* onOff(bool on, int lang) {
    return on ? tr(lang, "Ligado", "Enabled", "Activado") : tr(lang, "Desligado", "Disabled", "Desactivado");
}

// A 0/1 switch: shown and stored when in range.
bool isSwitch(int v) { return v == 0 || v == 1; }

void flip(int& v) {
    if (v == 0)
        v = 1;
    else if (v == 1)
        v = 0;
}

}  // namespace

void Grafico::start() {
    defGfx = Prefs::getInt(kFlagKey);
    PrimaVez();
}

void Grafico::PrimaVez() {
    if (defGfx == 0) {
        res = 0;
        somb = 2;
        shadCena = 0;
        qualy = 3;
        antiA = 2;
        sbRes = 2;
        ssao = 0;
        pos = 0;
        nev = 1;
        efe = 1;
        startSequence(PrimaSave());
    } else {
        // A damaged store must not leave a value the labels cannot show and the buttons cannot step
        // back from: what is out of range takes the first-run value again. A native size no screen
        // has is dropped (0, then replaced below).
        natLarg = loadStoredInt("natLarg", 1, kMaxNativeSize, 0);
        natAlt = loadStoredInt("natAlt", 1, kMaxNativeSize, 0);
        res = loadStoredInt("res", 0, 8, 0);
        qualy = loadStoredInt("qualy", 0, 5, 3);
        antiA = loadStoredInt("antiA", 0, 3, 2);
        somb = loadStoredInt("somb", 0, 4, 2);
        sbRes = loadStoredInt("sbRes", 0, 3, 2);
        shadCena = loadStoredInt("shadCena", 0, 1, 0);
        ssao = loadStoredInt("ssao", 0, 1, 0);
        pos = loadStoredInt("pos", 0, 1, 0);
        nev = loadStoredInt("nev", 0, 1, 1);
        efe = loadStoredInt("efe", 0, 1, 1);
    }
    // With no native size known yet (a first run, or a damaged store) the native choice would ask for
    // a 0 x 0 screen until the first-run save takes one: the screen as it is now is the best guess.
    if (natLarg <= 0 || natAlt <= 0) {
        natLarg = engine::Screen::width();
        natAlt = engine::Screen::height();
        if (defGfx != 0) {
            Prefs::setInt("natLarg", natLarg);
            Prefs::setInt("natAlt", natAlt);
        }
    }
}

engine::Sequence Grafico::PrimaSave() {
    co_await engine::wait(0.2f);
    defGfx = 1;
    Prefs::setInt(kFlagKey, 1);
    // The screen as last read becomes the native size, unless it is smaller than the one already
    // known: after a Default preset from a reduced choice the switch back to the native size may not
    // have happened yet, and the reduced size must not replace the real one.
    const bool known = natLarg > 0 && natAlt > 0;
    const bool valid = resLarg > 0 && resAlt > 0;
    if (valid && (!known || (resLarg >= natLarg && resAlt >= natAlt))) {
        natLarg = resLarg;
        natAlt = resAlt;
    }
    Prefs::setInt("natLarg", natLarg);
    Prefs::setInt("natAlt", natAlt);
    co_await engine::wait(0.2f);
    // A big device display starts reduced, for speed. A desktop window is not reduced: its size is
    // the one the player gave it, and shrinking it on the first run only gets in the way.
    if (natLarg > kReduceAbove && engine::Screen::fullScreen()) res = kReducedChoice;
}

engine::Sequence Grafico::PosLoad() {
    co_await engine::wait(0.4f);
    if (loadSet) show(&loadSet->gameObject(), false);
}

engine::Sequence Grafico::QualyMais() {
    co_await engine::wait(0.2f);
    if (qualy >= 0 && qualy <= 4) ++qualy;
}

engine::Sequence Grafico::QualyMenos() {
    co_await engine::wait(0.2f);
    if (qualy >= 1 && qualy <= 5) --qualy;
}

void Grafico::update() {
    if (bar && optRect) optRect->setAnchoredPosition({0, bar->value() * scroll});

    const int lang = GamePlay::ling;
    if (lang >= 0 && lang <= 2) {
        setText(loadSet, tr(lang, "Carregando", "Loading", "Cargando"));
        setText(defTxt[0], tr(lang, "Predefinição", "Default", "Preestablecido"));
        setText(defTxt[1], tr(lang, "Aplicar", "Apply", "Aplicar"));
        setText(defTxt[2], tr(lang, "Cancelar", "Cancel", "Cancelar"));
        setText(quaTxt[0], tr(lang, "Texturas e distâncias", "Textures and distances", "Texturas y distancias"));
        setText(resTxt[0], tr(lang, "Resolução", "Resolution", "Resolución"));
        setText(ataTxt[0], tr(lang, "Anti serrilhado", "Anti aliasing", "Antialiasing"));
        setText(sbsTxt[0], tr(lang, "Sombras", "Shadows", "Sombras"));
        setText(sbrTxt[0], tr(lang, "Resolução das sombras", "Shadows resolution", "Resolución de sombras"));
        setText(sbcTxt[0], tr(lang, "Sombras de Cenário", "Background shadows", "Sombras de fondo"));
        setText(saoTxt[0], tr(lang, "Oclusão de Ambiente", "Ambient Occlusion", "Oclusión ambiental"));
        setText(posTxt[0], tr(lang, "Pos Processamento", "Post Process", "Postprocesamiento"));
        setText(nevTxt[0], tr(lang, "Nevoa", "Fog", "Neblina"));
        setText(efeTxt[0], tr(lang, "Efeitos e físicas", "Effects and physics", "Efectos y fisica"));
    }

    resLarg = engine::Screen::width();
    resAlt = engine::Screen::height();
    showSizes();

    applyResolution();

    // The level first: applying a new level resets the values set after it.
    if (qualy >= 0 && qualy <= 5) {
        QualitySettings::setQualityLevel(qualy);
        Prefs::setInt("qualy", qualy);
        setText(quaTxt[1], qualityText(qualy, lang));
    }
    if (antiA >= 0 && antiA <= 3) {
        QualitySettings::setAntiAliasing(kSamples[antiA]);
        Prefs::setInt("antiA", antiA);
        if (antiA == 0)
            setText(ataTxt[1], tr(lang, "Desligado", "Disabled", "Desactivado"));
        else
            setText(ataTxt[1], antiA == 1 ? "2x" : antiA == 2 ? "4x" : "8x");
    }
    applyShadows();
    if (sbRes >= 0 && sbRes <= 3) {
        QualitySettings::setShadowResolution(kShadowRes[sbRes]);
        Prefs::setInt("sbRes", sbRes);
        setText(sbrTxt[1], shadowResText(sbRes, lang));
    }

    const bool scene = shadCena != 0;
    Prefs::setInt("shadCena", scene ? 1 : 0);
    setText(sbcTxt[1], onOff(scene, lang));

    if (isSwitch(ssao)) {
        for (engine::AmbientOcclusion* e : mobssao)
            if (e) e->setEnabled(ssao == 1);
        Prefs::setInt("ssao", ssao);
        setText(saoTxt[1], onOff(ssao == 1, lang));
    }
    if (isSwitch(pos)) {
        for (engine::PostEffect* e : mobpos)
            if (e) e->setEnabled(pos == 1);
        Prefs::setInt("pos", pos);
        setText(posTxt[1], onOff(pos == 1, lang));
    }
    if (isSwitch(nev)) {
        engine::RenderSettings::setFog(nev == 1);
        Prefs::setInt("nev", nev);
        setText(nevTxt[1], onOff(nev == 1, lang));
    }
    if (isSwitch(efe)) {
        Prefs::setInt("efe", efe);
        setText(efeTxt[1], onOff(efe == 1, lang));
    }
}

void Grafico::showSizes() {
    if (resLarg != shownW_ || resAlt != shownH_) {
        writeSize(resTxt[1], resLarg, resAlt);
        shownW_ = resLarg;
        shownH_ = resAlt;
    }
    if (natLarg != shownNatW_ || natAlt != shownNatH_) {
        writeSize(resNat, natLarg, natAlt);
        shownNatW_ = natLarg;
        shownNatH_ = natAlt;
    }
    if (engine::ui::Text* t = resTxt[1]) {
        if (resLarg < natLarg && resAlt < natAlt)
            t->setColor(kSmaller);
        else if (resLarg == natLarg && resAlt == natAlt)
            t->setColor(kEqual);
        else if (resLarg > natLarg && resAlt > natAlt)
            t->setColor(kLarger);
    }
}

void Grafico::applyResolution() {
    if (res < 0 || res > 8) return;
    const Size want = res == 0 ? Size{natLarg, natAlt} : kResolutions[static_cast<std::size_t>(res)];
    // The full-screen state is the window's own (the player toggles it on a desktop; a device is
    // always full screen), so re-asserting the size every frame changes nothing once it holds.
    if (want.w > 0 && want.h > 0) engine::Screen::setResolution(want.w, want.h, engine::Screen::fullScreen());
    Prefs::setInt("res", res);
}

void Grafico::applyShadows() {
    if (somb < 0 || somb > 4) return;
    const ShadowPreset& p = kShadows[somb];
    QualitySettings::setShadows(p.rendered);
    if (sol) sol->setShadows(p.sun);
    QualitySettings::setShadowDistance(shadCena != 0 ? p.distanceSceneOn : p.distanceSceneOff);
    Prefs::setInt("somb", somb);
    setText(sbsTxt[1], shadowText(somb, GamePlay::ling));
}

void Grafico::ResMais() {
    if (res >= 0 && res <= 7)
        ++res;
    else if (res == 8)
        res = 0;
}

void Grafico::ResMenos() {
    if (res >= 1 && res <= 8)
        --res;
    else if (res == 0)
        res = 8;
}

void Grafico::Qmais() {
    if (loadSet) show(&loadSet->gameObject(), true);
    startSequence(PosLoad());
    startSequence(QualyMais());
}

void Grafico::Qmenos() {
    if (loadSet) show(&loadSet->gameObject(), true);
    startSequence(PosLoad());
    startSequence(QualyMenos());
}

void Grafico::AAmais() {
    if (antiA >= 0 && antiA <= 2) ++antiA;
}

void Grafico::AAmenos() {
    if (antiA >= 1 && antiA <= 3) --antiA;
}

void Grafico::SombMais() {
    if (somb >= 0 && somb <= 3) ++somb;
}

void Grafico::SombMenos() {
    if (somb >= 1 && somb <= 4) --somb;
}

void Grafico::SbResMais() {
    if (sbRes >= 0 && sbRes <= 2) ++sbRes;
}

void Grafico::SbResMenos() {
    if (sbRes >= 1 && sbRes <= 3) --sbRes;
}

void Grafico::SsaoMais() { flip(ssao); }
void Grafico::SsaoMenos() { flip(ssao); }
void Grafico::PosMais() { flip(pos); }
void Grafico::PosMenos() { flip(pos); }
void Grafico::FogMais() { flip(nev); }
void Grafico::FogMenos() { flip(nev); }
void Grafico::FxMais() { flip(efe); }
void Grafico::FxMenos() { flip(efe); }

void Grafico::DefDecide() {
    show(defDec[0], false);
    show(defDec[1], true);
}

void Grafico::DefCancel() {
    show(defDec[0], true);
    show(defDec[1], false);
    if (bar) bar->setValue(0);
}

void Grafico::DefZero() {
    // The flag field only: the key keeps 1, so an interrupted preset is not a first run next time.
    defGfx = 0;
    if (bar) bar->setValue(0);
    show(defDec[0], true);
    show(defDec[1], false);
    PrimaVez();
}

void Grafico::SaiGrafico() {
    if (bar) bar->setValue(0);
}

void Grafico::describe(std::string& out) const {
    out += "[res=" + std::to_string(res) + " nat=" + std::to_string(natLarg) + "x" + std::to_string(natAlt) +
           " qualy=" + std::to_string(qualy) + " antiA=" + std::to_string(antiA) + " somb=" + std::to_string(somb) +
           " sbRes=" + std::to_string(sbRes) + " shadCena=" + std::to_string(shadCena) + " ssao=" +
           std::to_string(ssao) + " pos=" + std::to_string(pos) + " nev=" + std::to_string(nev) +
           " efe=" + std::to_string(efe) + " defGfx=" + std::to_string(defGfx) + "]";
}
