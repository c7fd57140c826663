#include "game/kite/Linha.h"

#include <charconv>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Eixo.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/X1arena.h"
#include "game/shared/LineStrength.h"
#include "game/shared/Names.h"

namespace {

// Writes a decimal integer, optionally followed by a suffix, into a small buffer without allocating.
std::string_view decimal(char (&buf)[16], int v, const char* suffix = "") {
    auto r = std::to_chars(buf, buf + 12, v);
    char* p = r.ptr;
    while (*suffix && p < buf + 15) *p++ = *suffix++;
    return {buf, static_cast<std::size_t>(p - buf)};
}

}  // namespace

void Linha::ByeBot01() { byeBot(1); }
void Linha::ByeBot02() { byeBot(2); }
void Linha::ByeBot03() { byeBot(3); }
void Linha::ByeBot04() { byeBot(4); }
void Linha::ByeBot05() { byeBot(5); }
void Linha::ByeBot06() { byeBot(6); }
void Linha::ByeBot07() { byeBot(7); }
void Linha::ByeBot08() { byeBot(8); }
void Linha::ByeBot09() { byeBot(9); }
void Linha::ByeBot10() { byeBot(10); }
void Linha::ByePro() { byeBot(bots::kDuelId); }

void Linha::byeBot(int id) {
    if (!bots::isBotId(id)) return;
    BotBlackboard& b = bb(id);
    b.deda = -1;   // the bot's kite goes loose (its kite body takes it from there)
    b.cutLin = 1;  // and its line plays its own cut animation
    Ganhou();
}

void Linha::awake() {
    Ini();
    chainReady_ = linT && eixoIni && eixoFim;
    for (engine::Transform* p : col) chainReady_ = chainReady_ && p;
    cutReady_ = true;
    for (engine::Transform* p : cutP) cutReady_ = cutReady_ && p;
    // A bar drawn on the HUD is scaled by its rectangle, a bar in the world by its transform.
    barHpRect_ = barHp ? barHp->getComponent<engine::ui::RectTransform>() : nullptr;
}

void Linha::Ini() {
    if (!corOri) return;
    if (mat) mat->setColor(corOri->color());
    if (carrLin) carrLin->setColor(corOri->color());
}

void Linha::Ganhou() {
    // A win never brings back a kite that is already lost (a loss earlier in the same step).
    if (Pipa::deda != -1) Pipa::deda = 1;
    ++win;
    showCount(winLos[0], win);
    Menu::xpShow += 10;
    Menu::xpT = 0;
    startSequence(PosGanha());
    playOnce(1);
    if (Pipa::x1 == 1) X1arena::x1win = 1;
}

void Linha::Perdeu() {
    Pipa::deda = -1;
    ++los;
    showCount(winLos[1], los);
    Eixo::embol = 0;
    Eixo::escape = 0;
    // timeCut is left alone: a loss during a running animation does not lengthen it.
    cutLin = 1;
    startSequence(PosPerda());
    playOnce(2);
    if (Pipa::x1 == 1) X1arena::x1win = -1;
}

void Linha::linPower() {
    restoreLine();
    Invent::hp = Invent::hpSave > 100 ? Invent::hpSave : 100;
}

void Linha::restoreLine() {
    cutLin = 0;
    timeCut = 0;
    if (linCutA) linCutA->setEnabled(false);
    if (linCutB) linCutB->setEnabled(false);
    Ini();
}

engine::Sequence Linha::PosGanha() {
    if (oneFrame == 1) co_return;  // a wear was taken less than 0.8 s ago
    startSequence(Pos1Frame());
    co_await engine::wait(0.4f);
    Invent::hp = strength::worn(Invent::hp, engine::Random::range(1, 9));  // 1..8, read after the wait
}

engine::Sequence Linha::Pos1Frame() {
    oneFrame = 1;
    co_await engine::wait(0.8f);
    oneFrame = 0;
}

engine::Sequence Linha::PosPerda() {
    co_await engine::wait(0.4f);
    Invent::hp = Invent::hpSave;
    for (int id = 1; id <= 10; ++id) bb(id).hp = strength::worn(bb(id).hp, 4);
    if (Pipa::x1 == 1) Prolin::hp = strength::worn(Prolin::hp, 1);
}

void Linha::playOnce(int clip) {
    if (!aud || aud->isPlaying()) return;
    aud->setClip(som[static_cast<std::size_t>(clip)]);
    aud->play();
}

void Linha::showCount(engine::ui::Text* label, int value) {
    if (!label) return;
    char buf[16];
    label->setText(decimal(buf, value));
}

void Linha::showStrength() {
    if (!linHptxt || (hpShown_ && shownHp_ == Invent::hp)) return;
    char buf[16];
    linHptxt->setText(decimal(buf, Invent::hp, "%"));
    shownHp_ = Invent::hp;
    hpShown_ = true;
}

void Linha::fixedUpdate() {
    if (Menu::pause) return;  // not even the cut animation
    const float dt = engine::Time::deltaTime();
    showStrength();
    if (Eixo::ativo == 0) {
        if (cols) cols->setActive(false);
        if (linT) linT->setLocalScale({1, 1, 1});
        if (linR) linR->setEnabled(false);
        if (chainReady_) linesag::flatten(col);
    } else if (Eixo::ativo == 1 && chainReady_) {
        lineStep(dt);
    }
    // Each launch (the kite state turning to flying) flies a fresh line: whatever a loss left of the
    // old one, the cut pieces and the faded material, goes, so the new line is never transparent.
    if (Pipa::deda == 1 && lastDeda_ != 1) restoreLine();
    lastDeda_ = Pipa::deda;
    if (cutLin == 1 && cutReady_) cutStep(dt);
}

void Linha::lineStep(float dt) {
    if (cols) cols->setActive(true);
    const engine::Vector3 rod = eixoIni->localEulerAngles();
    linT->setLocalRotation(engine::Quaternion::Euler(rod.x, rod.y, rotZ));
    if (cutPack) cutPack->setPosition(linT->position());
    linT->setLocalScale({1, 1, eixoFim->localPosition().z});
    eixoZ = rod.z;
    if (linR) linR->setEnabled(true);
    const engine::Vector3 barScale{static_cast<float>(Invent::hp), 0.6f, 1};
    if (barHpRect_) barHpRect_->setLocalScale(barScale);
    else if (barHp) barHp->transform().setLocalScale(barScale);
    if (linR) linesag::draw(*linR, col);
    linesag::stepChain(col, sag_, dt);
    rotZ = linesag::stepBow(rotZ, Eixo::puxa, eixoZ, dt);
    chooseSag();
    tugOfWar();
}

void Linha::chooseSag() {
    using linesag::Row;
    // A later rule overwrites an earlier one; where none applies the last row stays. Every bound is
    // open, so a line of exactly 5, 10 or 25, or of 25 up to 30 in band 1, keeps what it had.
    const float d = Eixo::dist;
    if (d < 5) sag_ = linesag::row(Row::Zero, false);
    else if (d > 5 && d < 10) sag_ = linesag::row(Row::A, Eixo::puxa || Eixo::vem);
    else if (d > 10 && d < 25) sag_ = linesag::row(Row::B, Eixo::puxa);
    switch (Eixo::distInt) {
        case 2: sag_ = linesag::row(Row::C, Eixo::puxa); break;
        case 3: sag_ = linesag::row(Row::D, Eixo::puxa); break;
        case 4:
        case 5: sag_ = linesag::row(Row::E, Eixo::puxa); break;
        default: break;
    }
}

void Linha::tugOfWar() {
    const int n = Eixo::embol;
    if (n == 0 || !barDuel) return;
    const float bar = barDuel->fillAmount();
    if (bar >= 0.9f) {
        if (bots::isCityBot(n)) {
            byeBot(n);
            // One result per tangle: the win ends it. (Left standing, a full bar would repeat the win
            // in every step until the two sides drift apart.)
            Eixo::embol = 0;
        } else if (n == bots::kDuelId) {
            // Against the duel opponent only odd seconds cut; an even second just lets go.
            if (Menu::clockS % 2 == 1) byeBot(n);
            Eixo::embol = 0;
        }
    }
    if (bar <= 0.02f) Perdeu();
}

void Linha::cutStep(float t) {
    timeCut += t;
    if (linCutA) {
        linCutA->setEnabled(true);
        for (int i = 0; i < 5; ++i) linCutA->setPosition(i, cutP[i]->position());
    }
    // The hand-side piece drops and folds down toward the ground.
    cutP[0]->translate({0, -0.8f * t, 0}, engine::Space::Self);
    engine::Vector3 prev = cutP[0]->position();
    cutP[1]->setPosition(engine::easeToward(cutP[1]->position(), {prev.x, 0, prev.z}, 0.8f, t));
    static constexpr float kFold[3] = {0.6f, 0.4f, 0.2f};
    for (int i = 2; i <= 4; ++i) {
        prev = cutP[i - 1]->position();
        cutP[i]->setPosition(engine::easeToward(cutP[i]->position(), {prev.x, -1, prev.z}, kFold[i - 2], t));
    }
    // The kite-side piece drifts slowly toward its target.
    if (linCutB) {
        linCutB->setEnabled(true);
        for (int i = 0; i < 6; ++i) linCutB->setPosition(i, cutP[5 + i]->position());
    }
    const engine::Vector3 drift = cutP[11]->position();
    for (int i = 5; i <= 9; ++i) cutP[i]->setPosition(engine::easeToward(cutP[i]->position(), drift, 0.007f, t));
    if (mat) mat->setColor(engine::easeToward(mat->color(), engine::Color{0, 0, 0, 0}, 0.4f, t));
    if (timeCut > 5) {
        if (linCutA) linCutA->setEnabled(false);
        if (linCutB) linCutB->setEnabled(false);
        cutLin = 0;
        timeCut = 0;
        if (mat) mat->setColor({0, 0, 0, 0});
    }
}

void Linha::onTriggerEnter(engine::Collider& other) {
    const engine::Tag& t = other.gameObject().tag();
    if (t == Tags::Concreto || t == Tags::Cenario) {
        if (!Invent::open) Perdeu();
        return;
    }
    const int id = bots::idFromTag(t);
    // The bot whose tail holds the line cannot be fought by line while the tangle lasts.
    if (id == 0 || Eixo::embol == id) return;
    BotBlackboard& b = bb(id);
    if (b.hp < Invent::hp) byeBot(id);
    // Read again: a win changes neither strength, so one contact gives a win, a loss or nothing.
    if (b.hp >= Invent::hp && !Invent::open) Perdeu();
}

void Linha::describe(std::string& out) const {
    char buf[96];
    auto n = std::snprintf(buf, sizeof buf, " [win=%d los=%d cutLin=%d]", win, los, cutLin);
    if (n > 0) out.append(buf, static_cast<std::size_t>(n));
}
