#include "game/frontend/TelaIni.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Tag.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/Controle.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Grafico.h"
#include "game/frontend/Som.h"
#include "game/frontend/Sombras.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"

using engine::Color;

namespace {

using slots::show;
using slots::enable;

void setText(engine::ui::Text* t, const char* s) {
    if (t) t->setText(s);
}

const engine::Tag& clockName() {
    static const engine::Tag tag("Clock");
    return tag;
}

// A colour moved by the fraction k toward a target.
Color toward(const Color& c, const Color& t, float k) {
    return {c.r + (t.r - c.r) * k, c.g + (t.g - c.g) * k, c.b + (t.b - c.b) * k, c.a + (t.a - c.a) * k};
}

void fade(engine::ui::Image* img, const Color& target, float k) {
    if (img) img->setColor(toward(img->color(), target, k));
}

// The x and y scale moved by the fraction s toward a target; the z scale is 0.
void grow(engine::ui::RectTransform* rt, float target, float s) {
    if (!rt) return;
    const engine::Vector3 sc = rt->localScale();
    rt->setLocalScale({sc.x + (target - sc.x) * s, sc.y + (target - sc.y) * s, 0});
}

const Color kOpaqueWhite{1, 1, 1, 1};
const Color kClear{0, 0, 0, 0};

// The start screen's labels, in the order of `idi`.
struct Label {
    const char* pt;
    const char* en;
    const char* es;
};

constexpr Label kReturn{"Voltar", "Return", "Regresar"};
constexpr Label kLabels[22] = {
    {"Orvalune", "Orvalune", "Orvalune"},
    {"Jogo Solo", "Single Player", "Un jugador"},
    {"Multi jogador", "Multi Player", "Multijugador"},
    {"Opções", "Options", "Opciones"},
    {"Cancelar", "Cancel", "Cancelar"},
    {"Sair", "Exit", "Salir"},
    {"Sair", "Exit", "Salir"},
    {"voltar", "Return", "Regresar"},
    kReturn,
    kReturn,
    kReturn,
    {"Mapa", "Map", "Mapa"},
    {"GamePlay", "GamePlay", "Opciones de juego"},
    {"Controles", "Controls", "Control de juego"},
    {"Áudio", "Audio", "Audio"},
    {"Gráficos", "Graphics", "Gráficos"},
    kReturn,
    kReturn,
    kReturn,
    kReturn,
    {"Iniciar", "Start", "Comenzar"},
    {"Carregando", "Loading", "Cargando"},
};

}  // namespace

void TelaIni::awake() {
    map = 1;
    linkHub();
    startSequence(Ini());
}

engine::Sequence TelaIni::Ini() {
    tela = 0;
    setText(dinHud, "");
    dinValid_ = false;
    // The money of earlier runs, for the label (the city's money save owns the key).
    Menu::din = engine::Prefs::getFloat("din", 0);
    co_await engine::wait(1.0f);
    tela = 1;
}

void TelaIni::linkHub() {
    if (hub == linked_) return;
    linked_ = hub;
    gamePlay_ = hub ? hub->getComponent<GamePlay>() : nullptr;
    controle_ = hub ? hub->getComponent<Controle>() : nullptr;
    som_ = hub ? hub->getComponent<::Som>() : nullptr;
    grafico_ = hub ? hub->getComponent<Grafico>() : nullptr;
    sombras_ = hub ? hub->getComponent<Sombras>() : nullptr;
}

void TelaIni::MonoOff() {
    // The gameplay page stays as it is: it is the one that persists the language.
    enable(controle_, false);
    enable(som_, false);
    enable(grafico_, false);
    enable(sombras_, false);
}

void TelaIni::MonoOn() {
    enable(gamePlay_, true);
    enable(controle_, true);
    enable(som_, true);
    enable(grafico_, true);
    enable(sombras_, true);
}

void TelaIni::update() {
    linkHub();
    const float dt = std::max(engine::Time::deltaTime(), 0.0f);

    // 1. The splash.
    show(tl[0], tela == 0);

    // 2. The clock arm, the money and the slideshow, once the splash is over.
    if (tela > 0) {
        if (clockRot) clockRot->rotate(engine::Vector3{0, 0, 360.0f * dt}, engine::Space::Self);
        if (dinHud && (!dinValid_ || dinShown_ != Menu::din)) {
            dinHud->setText(engine::Locale::formatMoney(Menu::din));
            dinShown_ = Menu::din;
            dinValid_ = true;
        }
        slideshow(dt);
    }

    // 3 .. 7. The panels. The settings components are switched off on the main menu and on from the
    // options menu, keyed on the graphics page's state (the controls page's when there is none).
    engine::Behaviour* key = grafico_ ? static_cast<engine::Behaviour*>(grafico_) : controle_;
    show(tl[1], tela == 1);
    if (tela == 1 && key && key->enabled()) MonoOff();
    show(tl[2], tela == 2);
    if (tela == 2 && mapNumb && mapShown_ != map) {
        mapNumb->setText(std::to_string(map));
        mapShown_ = map;
    }
    show(tl[3], tela == 3);
    show(tl[4], tela == 4);
    show(tl[5], tela == 5);
    if (tela == 5 && key && !key->enabled()) MonoOn();
    for (int k = 6; k <= 9; ++k) show(tl[static_cast<std::size_t>(k)], tela == k);

    // 8. The labels and the language marker.
    const int lang = GamePlay::ling;
    if (lang >= 0 && lang <= 2) {
        const auto l = static_cast<std::size_t>(lang);
        if (set[9] && set[l]) set[9]->setAnchoredPosition(set[l]->anchoredPosition());
        for (std::size_t k = 0; k < idi.size(); ++k) {
            const Label& t = kLabels[k];
            setText(idi[k], lang == 0 ? t.pt : lang == 1 ? t.en : t.es);
        }
    }

    // 9. The map previews.
    if (map == 1 || map == 2)
        for (engine::ui::Image* img : mapImg)
            if (img) img->setSprite(mapSpt[static_cast<std::size_t>(map)]);
}

void TelaIni::slideshow(float dt) {
    const float k = std::clamp(dt * 4, 0.0f, 1.0f);
    const float s = std::clamp(dt, 0.0f, 1.0f);
    // Ticks 0..5 show the first picture, 6..11 the second; the one fading out grows to 1.1.
    const bool first = secClock <= 5;
    fade(imgPrint[0], first ? kOpaqueWhite : kClear, k);
    fade(imgPrint[1], first ? kClear : kOpaqueWhite, k);
    grow(imgRect[0], first ? 1.0f : 1.1f, s);
    grow(imgRect[1], first ? 1.1f : 1.0f, s);
}

void TelaIni::onTriggerEnter(engine::Collider& other) {
    if (!(other.gameObject().nameTag() == clockName())) return;
    ++secClock;
    startSequence(PosSec());
    if (secClock >= 12) secClock = 0;
}

engine::Sequence TelaIni::PosSec() {
    co_await engine::wait(0.1f);
    // A new picture goes into the one faded out right now.
    if (secClock == 3 && imgPrint[1]) imgPrint[1]->setSprite(imgTex[static_cast<std::size_t>(engine::Random::range(0, 19))]);
    if (secClock == 9 && imgPrint[0]) imgPrint[0]->setSprite(imgTex[static_cast<std::size_t>(engine::Random::range(0, 19))]);
}

void TelaIni::Single() { tela = 2; }
void TelaIni::Multi() { tela = 3; }
void TelaIni::Extra() { tela = 4; }
void TelaIni::Opt() { tela = 5; }
void TelaIni::Gplay() { tela = 6; }
void TelaIni::Control() { tela = 7; }
void TelaIni::Som() { tela = 8; }
void TelaIni::Gfx() { tela = 9; }

void TelaIni::Volta() {
    if (tela >= 2 && tela <= 5)
        tela = 1;
    else if (tela >= 6 && tela <= 9)
        tela = 5;
}

void TelaIni::ConfSair() { show(conf, true); }
void TelaIni::ConfCancel() { show(conf, false); }

void TelaIni::Sair() {
    engine::Prefs::save();
    engine::Runtime::current().quit();
}

void TelaIni::playBip(std::size_t k) {
    if (!aud || aud->isPlaying() || !som[k]) return;
    aud->setClip(som[k]);
    aud->play();
}

void TelaIni::Bip00() { playBip(0); }
void TelaIni::Bip01() { playBip(1); }
void TelaIni::Bip02() { playBip(2); }
void TelaIni::Bip03() { playBip(3); }
void TelaIni::Bip04() { playBip(4); }

void TelaIni::Portugues() { GamePlay::ling = 0; }
void TelaIni::Ingles() { GamePlay::ling = 1; }
void TelaIni::Espanhol() { GamePlay::ling = 2; }

void TelaIni::MapVai() {
    if (map < 2)
        map = 2;
    else if (map == 2)
        map = 1;
}

void TelaIni::MapVem() {
    if (map == 2)
        map = 1;
    else if (map == 1)
        map = 2;
}

void TelaIni::StartMap() {
    // One load per visit: a second press while the first is under way would load the map twice.
    if (starting_) return;
    starting_ = true;
    show(load, true);
    startSequence(GoStage());
}

engine::Sequence TelaIni::GoStage() {
    // Every city starts at game clock 0:00, whatever the clock read when the player left one.
    Menu::clockS = 0;
    Menu::clockM = 0;
    co_await engine::wait(0.2f);
    setText(dinHud, "");
    dinValid_ = false;
    if (map == 1) engine::SceneManager::loadScene("DedaW01");
    if (map == 2) engine::SceneManager::loadScene("DedaStage02");
}

void TelaIni::describe(std::string& out) const {
    out += "[tela=" + std::to_string(tela) + " map=" + std::to_string(map) + " secClock=" + std::to_string(secClock) + "]";
}
