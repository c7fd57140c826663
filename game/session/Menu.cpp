#include "game/session/Menu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Ease.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bots/BotBlackboard.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Grafico.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/kite/Roupa.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/ProAi.h"
#include "game/session/Save.h"
#include "game/session/X1arena.h"
#include "game/shared/Names.h"
#include "game/world/ExCol.h"
#include "game/world/Piso.h"

using namespace engine;

namespace {

// The options bar's slow motion.
constexpr float kBarTimeScale = 0.4f;
// The pedestrians' stop volume: at this height it holds every pedestrian, at 0 none.
const Vector3 kStopOn{512, 28, 512};
const Vector3 kStopOff{512, 0, 512};

void setActive(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->setActive(on);
}
bool isActive(const GameObject* g) { return g && g->activeSelf(); }

// The hit overlay's scale eases in x and y; its z scale is held at 0 (a flat overlay).
void easeOverlayScale(ui::RectTransform* rt, float target, float rate, float dt) {
    if (!rt) return;
    const Vector3& s = rt->localScale();
    rt->setLocalScale({easeToward(s.x, target, rate, dt), easeToward(s.y, target, rate, dt), 0});
}

}  // namespace

void Menu::awake() {
    stageMap = mapNumber;
    if (screenX[0]) screenXRect_ = screenX[0]->getComponent<ui::RectTransform>();

    // Statics survive scene loads, so a city left in the middle of a duel, a hit sequence or a shop
    // zone would hand its transient flags to the next one (a duel running from the first frame, the
    // ragdoll and the hit overlay, the kite button opening the shop). A city scene therefore starts
    // its session clean; what must carry over (areas, money, settings, bot strengths) is not touched.
    Pipa::x1 = 0;
    ProAi::x1 = 0;
    Proeixo::ativo = 0;
    X1arena::final = 0;
    X1arena::x1win = 0;
    Piso::botX1 = 0;
    Save::x1Load = false;
    MovPlayer::hitTip = 0;
    MovPlayer::ragDoll = 0;
    Invent::areaBuy = 0;
    Invent::open = false;
    Invent::hitCrash = 0;
    Compra::open = false;
    Pipa::deda = 0;
    Eixo::embol = 0;
    Eixo::escape = 0;
    barOpt = false;
    Time::setTimeScale(1);

    startSequence(Inicio());
}

Sequence Menu::Inicio() {
    // The city intro: the overview with the controls off and the bars standing full, shrinking out
    // between 0.3 s and 1.8 s; the menu components held on long enough to load their values once.
    MovPlayer::movAct = 11;
    movOff = 1;
    pause = false;
    cineT_ = 1.2f;
    backTime_ = 0.1f;
    setActive(cineGo, true);
    for (ui::Image* img : cineImg)
        if (img) img->setFillAmount(1);
    // Its loading steps (money, experience, level) run alongside.
    startSequence(LoadEconomy());
    co_return;
}

void Menu::onTriggerEnter(Collider& other) {
    if (other.gameObject().nameTag() == Names::ClockUni) tick();
}

void Menu::tick() {
    if (++clockS > 59) {
        clockS = 0;
        ++clockM;
        // The spent ad chest is available again each game clock minute.
        if (bau == -1) bau = 0;
    }
    if (clockM >= 3) clockM = 0;

    if (clockS % 2 == 0) {
        randVar = 0;
        rand180g = Random::range(0.0f, 180.0f);
        rand360g = Random::range(0.0f, 360.0f);
        for (int id : bots::kEvenDraw) bb(id).decide = Random::range(0, dif);
        if (ProAi::x1 == 1) Proeixo::decide = Random::range(0, 5);
        if (Grafico::efe >= 1) waveX_ = Random::range(-0.0008f, 0.0008f);
        // The clothes box grows and shrinks every second so it re-enters the ground volumes.
        if (Roupa::vejo && roupaCol) roupaCol->setSize({0.02f, 0.02f, 0.02f});
    } else {
        randVar = 180;
        rand45g = Random::range(0.0f, 45.0f);
        rand90g = Random::range(0.0f, 90.0f);
        for (int id : bots::kOddDraw) bb(id).decide = Random::range(0, dif);
        if (ProAi::x1 == 1 && Proeixo::decide > 1) Proeixo::super = Random::range(0, 5);
        if (Grafico::efe >= 1) waveY_ = Random::range(-0.0008f, 0.0008f);
        if (Roupa::vejo && roupaCol) roupaCol->setSize({0.02f, 0.02f, 0.1f});
    }

    // One sparkle a second while the player stands at the open ad chest.
    if (bau >= 1 && fx[1] && fxTgt[1]) instantiate(fx[1], fxTgt[1]->position(), fxTgt[1]->rotation());

    GameObject* panel = show[0];
    if (bonus != 0 || bau >= 1 || isActive(adGo) || Invent::areaBuy == 1 || barOpt) {
        setActive(panel, true);
    } else if (isActive(panel)) {
        startSequence(HideMoney());
    }

    if (tuto == 0 && mono[6]) mono[6]->setEnabled(false);
}

Sequence Menu::HideMoney() {
    co_await wait(4.0f);
    if (bonus != 0 || bau != 0 || isActive(adGo) || Invent::areaBuy != 0 || barOpt) co_return;
    setActive(show[0], false);
}

void Menu::update() {
    const float dt = Time::deltaTime() > 0 ? Time::deltaTime() : 0;

    // The clock turns first of all, paused or not: one tick per second of game time.
    if (clockRot) clockRot->rotate(Vector3{0, 0, 360.0f * dt}, Space::Self);

    MoneyHud();
    controlsOffPresentation(dt);

    if (barOpt) {
        setActive(barBtn[0], true);
        if (btImg[2]) {
            btImg[2]->setSprite(spt[3]);
            btImg[2]->setColor(cor[1]);
        }
        backTime_ = 0.1f;
        if (mono[4] && !mono[4]->enabled()) mono[4]->setEnabled(true);
    }
    if (!barOpt || MovPlayer::movAct != 0 || MovPlayer::hitTip != 0 || Compra::open || Piso::map) closeOptionsBar();

    if (pause) {
        backTime_ = 0.1f;
        MoneyPause();
        if (difStats[0] && difStats[1]) difStats[0]->setText(difStats[1]->text());
        setActive(idiPack, true);
        barOpt = false;
        if (colStop) colStop->setPosition(kStopOn);
        if (mono[5] && !mono[5]->enabled()) setMenuComponents(true);
        for (int k = 1; k <= 6; ++k) setActive(telaS[static_cast<std::size_t>(k)], tela_ == k);
        setActive(telaS[0], tela_ != 6);
    } else {
        tela_ = 0;
        setActive(telaS[0], false);
        setActive(telaS[1], false);
        setActive(idiPack, false);
        if (colStop) colStop->setPosition(kStopOff);
        menuComponentHold(dt);
    }

    consoleWatch();
    rewardAlert(dt);
    EconomyFrame(dt);
    adChest(dt);
    seaWaves(dt);
    languageMarker();
}

void Menu::controlsOffPresentation(float dt) {
    ui::Image* bar0 = cineImg[0];
    ui::Image* bar1 = cineImg[1];
    if (movOff == 1 && MovPlayer::hitTip == 0) {
        cineT_ += dt;
        setActive(cineGo, true);
        if (bar0 && bar1) bar1->setFillAmount(bar0->fillAmount());
        if (cineT_ > 0 && cineT_ < 1.5f) {
            if (bar0) bar0->setFillAmount(easeToward(bar0->fillAmount(), 1.0f, 2.0f, dt));
            easeOverlayScale(screenXRect_, 2.0f, 0.4f, dt);
        } else if (cineT_ > 1.5f && cineT_ < 3.0f) {
            if (bar0) bar0->setFillAmount(easeToward(bar0->fillAmount(), 0.0f, 2.0f, dt));
            // The sticks are held centred while the controls come back.
            for (ui::RectTransform* h : ctrManche)
                if (h) h->setAnchoredPosition({0, 0});
            easeOverlayScale(screenXRect_, 2.0f, 1.0f, dt);
        }
    } else if (movOff == 1 && MovPlayer::hitTip >= 1) {
        setActive(screenX[0], true);
        easeOverlayScale(screenXRect_, 1.0f, 2.0f, dt);
    } else if (movOff != 1) {
        cineT_ = 0;
        if (bar0) bar0->setFillAmount(0);
        if (bar1) bar1->setFillAmount(0);
        setActive(cineGo, false);
        setActive(screenX[0], false);
    }
}

void Menu::closeOptionsBar() {
    barOpt = false;
    setActive(barBtn[0], false);
    if (btImg[2]) {
        btImg[2]->setSprite(spt[2]);
        btImg[2]->setColor(cor[0]);
    }
    // Whoever closed the bar (a mode change, a hit, the shop, the map, the pause, the chest zone), the
    // slow motion the bar started ends with it; a time scale someone else set since is left alone.
    if (barSlowed_) {
        barSlowed_ = false;
        if (Time::timeScale() == kBarTimeScale) Time::setTimeScale(1);
    }
}

void Menu::setMenuComponents(bool on) {
    for (std::size_t i = 0; i < mono.size(); ++i)
        if (i != 6 && mono[i]) mono[i]->setEnabled(on);
}

void Menu::menuComponentHold(float dt) {
    if (backTime_ > 0) {
        backTime_ += dt;
        if (!barOpt && mono[5] && !mono[5]->enabled()) setMenuComponents(true);
        if (backTime_ > 1) backTime_ = 0;
    }
    if (backTime_ == 0 && !barOpt && mono[0] && mono[0]->enabled()) setMenuComponents(false);
}

void Menu::rewardAlert(float dt) {
    if (clockM != 2 || clockS < 30 || clockS > 39) return;
    if (adAlert[0]) adAlert[0]->rotateZ(100.0f * dt);
    ui::Image* img = btImg[0];
    if (!img) return;
    if (img->sprite() == spt[0]) {
        pingP_ += dt;
        if (pingP_ > 0.4f) {
            img->setSprite(spt[1]);
            if (adAlert[1]) adAlert[1]->setAnchoredPosition({60, -30});
            pingP_ = 0;
        }
    }
    if (img->sprite() == spt[1]) {
        pingP_ += dt;
        if (pingP_ > 0.4f) {
            img->setSprite(spt[0]);
            if (adAlert[1]) adAlert[1]->setAnchoredPosition({90, -30});
            pingP_ = 0;
        }
    }
}

void Menu::adChest(float dt) {
    if (bau < 1) return;
    setActive(intoBau, true);
    if (bauTmp) bauTmp->setLocalRotation(Quaternion::Slerp(bauTmp->localRotation(), Quaternion::Euler(0, -90, 180), 2.0f * dt));
    if (cash) cash->setLocalPosition(easeToward(cash->localPosition(), Vector3{0, 2.4f, -1.4f}, 2.0f, dt));
    if (cashLuz) {
        if (!cashLuz->enabled()) cashLuz->setEnabled(true);
        cashLuz->setIntensity(easeToward(cashLuz->intensity(), 4.0f, 2.0f, dt));
    }
}

void Menu::seaWaves(float dt) {
    if (Grafico::efe < 1 || ExCol::marPos < 1) return;
    if (ondas[0]) ondas[0]->setMainTextureOffset(easeToward(ondas[0]->mainTextureOffset(), Vector2{waveX_, waveY_}, 2.0f, dt));
    if (ondas[1] && ondas[1]->mainTextureOffset().y > -2) {
        waveTime_ += -0.01f * dt;
        ondas[1]->setMainTextureOffset({0, waveTime_});
        if (waveTime_ < -1) waveTime_ = 0;
    }
}

void Menu::languageMarker() {
    if (!(pause || barOpt || MovPlayer::movAct >= 9)) return;
    const int ling = GamePlay::ling;
    if (ling < 0 || ling > 2 || !set[9] || !set[static_cast<std::size_t>(ling)]) return;
    set[9]->setAnchoredPosition(set[static_cast<std::size_t>(ling)]->anchoredPosition());
}

// Buttons.

void Menu::PauseOn() {
    Time::setTimeScale(1);
    pause = true;
    tela_ = 1;
}

void Menu::Resume() {
    Time::setTimeScale(1);
    pause = false;
}

void Menu::Options() { tela_ = 2; }
void Menu::GameP() { tela_ = 3; }
void Menu::Controle() { tela_ = 4; }
void Menu::Som() { tela_ = 5; }
void Menu::Graficos() { tela_ = 6; }

void Menu::SaiTela() {
    if (tela_ == 2)
        tela_ = 1;
    else if (tela_ >= 3 && tela_ <= 6)
        tela_ = 2;
}

void Menu::ConfirSair() { setActive(confsai, true); }
void Menu::CancelSair() { setActive(confsai, false); }

void Menu::SairTelaIni() {
    settleProgress();
    SceneManager::loadScene("IniTela");
}

void Menu::onDestroy() { dropPending(); }

void Menu::BarOn() {
    if (barOpt) {
        barOpt = false;
        barSlowed_ = false;
        Time::setTimeScale(1);
    } else if (MovPlayer::movAct != 0) {
        barOpt = false;
    } else {
        barOpt = true;
        if (Time::timeScale() == 1) {
            Time::setTimeScale(kBarTimeScale);
            barSlowed_ = true;
        }
    }
}

void Menu::playBip(int index) {
    bip_ = index;
    if (!aud || aud->isPlaying()) return;  // a sound asked for while another plays is dropped
    aud->setClip(som[static_cast<std::size_t>(bip_)]);
    aud->play();
}

void Menu::Bip00() { playBip(0); }
void Menu::Bip01() { playBip(1); }
void Menu::Bip02() { playBip(2); }
void Menu::Bip03() { playBip(3); }
void Menu::Bip04() { playBip(4); }
void Menu::ZoomSom() { playBip(6); }
void Menu::DinSom() { playBip(5); }

void Menu::describe(std::string& out) const {
    out += "[clock=";
    out += std::to_string(clockM);
    out += ':';
    if (clockS < 10) out += '0';
    out += std::to_string(clockS);
    out += " tela=" + std::to_string(tela_) + "]";
}
