/*
 * Runs a duel as a frame-by-frame state machine on Pipa::x1: at 1 duelFrame() plays it, at 0 or -1
 * noDuel() parks the arena and keeps score and timers at zero. In a duel timeIni times the intro,
 * timeRound the headlines of a round and timeWin the display of its result; x1win turning 1 or -1
 * ends a round. The fifth point on either side, or CancelX1(), sets final, which stops new rounds,
 * and starts PosFecha(). That sequence steps Pipa::x1 to -1 and then to 0, so the next duel begins
 * from cleared state.
 */
#include "game/session/X1arena.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"
#include "game/session/ProAi.h"
#include "game/session/Save.h"
#include "game/session/Slots.h"
#include "game/shared/PlayerMode.h"
#include "game/shared/Tr.h"
#include "game/world/ExCol.h"
#include "game/world/Piso.h"

using engine::Sequence;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace {

constexpr float kIntro = 3;          // seconds of the intro headline
constexpr float kRoundHeadline = 3;  // the round headline until timeRound reaches 3
constexpr float kCombat = 6;         // the combat headline until 6
constexpr float kResultShown = 4;    // a round result shows this long before the next round
constexpr int kWinPoints = 5;
const Vector3 kParked{240, 0, 10};   // the arena outside a duel

const char* subLine(int ling) {
    return tr(ling, "O 1º a pontuar 5 rounds vence", "1st to score 5 rounds wins", "El primero en anotar 5 rondas gana");
}

void scaleXY(RectTransform* r, float s) {
    if (r) r->setLocalScale(Vector3{s, s, 0});
}

void easeScaleXY(RectTransform* r, float target, float rate, float dt) {
    if (!r) return;
    const Vector3 s = r->localScale();
    r->setLocalScale(Vector3{engine::easeToward(s.x, target, rate, dt), engine::easeToward(s.y, target, rate, dt), 0});
}

void easeAnchored(RectTransform* r, Vector2 target, float rate, float dt) {
    if (r) r->setAnchoredPosition(engine::easeToward(r->anchoredPosition(), target, rate, dt));
}

void turnZ(engine::Transform* t, float degrees) {
    if (t) t->rotate(Vector3{0, 0, degrees});
}

}  // namespace

void X1arena::setText(int k, const char* t) {
    if (!t) return;  // a language without texts sets none
    if (engine::ui::Text* label = slots::at(txt, k)) label->setText(t);
}

void X1arena::setText(int k, int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", number);
    if (engine::ui::Text* label = slots::at(txt, k)) label->setText(buf);
}

void X1arena::setColour(int k, int colour) {
    engine::ui::Text* label = slots::at(txt, k);
    const engine::Color* c = slots::value(cor, colour);
    if (label && c) label->setColor(*c);
}

void X1arena::update() {
    const float dt = engine::Time::deltaTime();
    // A pause stops the timers below, the countdown and the closing bar included.
    if (Menu::pause) {
        slots::show(slots::at(x1pack, 1), false);
        slots::show(slots::at(x1pack, 3), false);
        return;
    }
    if (Pipa::x1 == 0 || Pipa::x1 == -1)
        noDuel();
    else if (Pipa::x1 == 1)
        duelFrame(dt);

    // The closing bar fills over 5 s whatever the duel state.
    if (slots::shown(slots::at(x1pack, 4))) {
        slots::show(slots::at(x1pack, 3), false);
        if (RectTransform* shop = slots::at(btnLoja, 0)) shop->gameObject().setActive(false);
        // The bar is half full at 2.5 s and full at 5 s, shortly before PosFecha() sets Pipa::x1
        // to -1 at 5.5 s and noDuel() hides it.
        sec7 += dt;
        if (barraX) barraX->setFillAmount(sec7 / 5);
        setText(6, tr(GamePlay::ling, "Fechando", "Closing", "Cerrando"));
    }
}

// Repeats on each unpaused frame at 0 or -1, so a value written to x1win or final between duels
// does not survive into the next one. Clearing introShot_ lets the next duel start its music and
// placement.
void X1arena::noDuel() {
    if (engine::Transform* root = slots::at(local, 0)) root->setPosition(kParked);
    slots::show(slots::at(hide, 0), false);
    for (int k = 0; k <= 4; ++k) slots::show(slots::at(x1pack, k), false);
    timeIni = timeRound = timeWin = 0;
    round = pointA = pointB = 0;
    x1win = 0;
    final = 0;
    animTxt = 0;
    introShot_ = false;
    resultShot_ = false;
    setText(0, "");
    setText(1, "");
    setText(4, "");
    setColour(0, 1);
    if (barraX) barraX->setFillAmount(0);
}

void X1arena::duelFrame(float dt) {
    slots::show(slots::at(hide, 0), true);
    slots::show(slots::at(x1pack, 0), true);
    setText(2, pointA);
    setText(3, pointB);

    engine::Transform* c0 = slots::at(cir, 0);
    turnZ(c0, -40 * dt);
    if (engine::Transform* c1 = slots::at(cir, 1))
        if (c0) c1->setRotation(engine::Quaternion::Euler(c0->localEulerAngles()));

    engine::Transform* me = slots::at(player, 1);
    if (me && centro) dist = Vector3::Distance(me->position(), centro->position());

    // The arena goes where the duel was offered: the player's area for a challenged city bot, the
    // spawn zone otherwise; it follows either index while the duel runs.
    if (Save::playerArea >= 1)
        if (engine::Transform* root = slots::at(local, 0)) {
            // The test for area 1 or more matters because local[0] is the arena root itself: area
            // 0 would place the arena on its own position.
            engine::Transform* spot = Piso::botX1 != 0 ? slots::at(local, Save::playerArea) : slots::at(proLoc, ExCol::proArea);
            if (spot) root->setPositionAndRotation(spot->position(), spot->rotation());
        }

    // The intro. Its music and placement start once, on the duel's first frame.
    if (!introShot_) {
        introShot_ = true;
        MusicX1();
        PlayerPos();
    }
    if (timeIni < kIntro) {
        slots::show(slots::at(x1pack, 1), true);
        animTxt = 2;
        timeIni += dt;
        easeScaleXY(slots::at(posTxt, 0), 1, 8, dt);
        setText(0, tr(GamePlay::ling, "Iniciando o X1", "Start X1", "Iniciando o X1"));
        setText(1, "");
        setText(4, subLine(GamePlay::ling));
    }
    // At or past 3 s (a frame may land exactly on it) the intro ends, once.
    if (timeIni >= kIntro && round == 0) {
        // This makes round 1, which also keeps the block from running again. If the duel was
        // abandoned during the intro, final is already -1, RoundReset() returns early, round stays
        // 0 and no round begins.
        RoundReset();
        timeIni = kIntro;
        timeRound = 0.2f;
    }

    if (round != 0) {
        // timeRound gates the steps of a round: it starts at 0.2, shows the round headline up to 3
        // and the combat headline up to 6, then drops to 0. That is below the 0.1 limit, so no
        // step runs during open play until RoundReset() writes 0.2 again.
        if (timeRound > 0.1f && timeRound < kRoundHeadline) {
            timeRound += dt;
            RoundNext();
        }
        if (timeRound >= kRoundHeadline && timeRound < kCombat) {
            timeRound += dt;
            RoundGo();
        }
        if (timeRound >= kCombat) {
            RoundOff();
            timeRound = 0;
        }
        // A round result is counted on the first frame it shows, whatever that frame's length; a
        // result that flips within the 4 s it shows is not counted again.
        if (x1win == 1 || x1win == -1) {
            timeWin += dt;
            if (!resultShot_) {
                resultShot_ = true;
                if (x1win == 1)
                    RoundWin();
                else
                    RoundLos();
                timeWin = 0.1f;
            } else if (timeWin > kResultShown) {
                // Once final is set both calls do nothing, so the last headline stays up until the
                // closing ends the duel.
                RoundReset();
                PlayerPos();
            }
        }
    }

    headline(dt);
    // Comes after the round steps so that the warning can hide the headline that RoundNext() shows
    // in the same frame.
    circleRule(dt);
}

void X1arena::headline(float dt) {
    RectTransform* head = slots::at(posTxt, 0);
    RectTransform* sub = slots::at(posTxt, 1);
    auto subDefault = [&] {
        scaleXY(sub, 0.8f);
        easeAnchored(sub, Vector2{-200, -285}, 2, dt);
    };
    switch (animTxt) {
        case 0:
            if (head) head->setAnchoredPosition(Vector2{0, 0});
            scaleXY(head, 0.5f);
            subDefault();
            break;
        case 1:
            if (head) head->setAnchoredPosition(Vector2{0, 0});
            easeScaleXY(head, 0.8f, 1, dt);
            subDefault();
            break;
        case 2:
            if (head) head->setAnchoredPosition(Vector2{0, 0});
            if (round >= 1 && head) {
                // The pulse: pingP 0 shrinks the headline towards 0.9 until it is under 1, pingP 1
                // grows it towards 1.3 until it is over 1.2. The turning points lie short of the
                // targets, so the turn does not depend on easing reaching them exactly. Round 0 is
                // left out because the intro eases the scale to 1 itself.
                if (pingP == 0) {
                    easeScaleXY(head, 0.9f, 4, dt);
                    if (head->localScale().x < 1) pingP = 1;
                } else {
                    easeScaleXY(head, 1.3f, 4, dt);
                    if (head->localScale().x > 1.2f) pingP = 0;
                }
            }
            subDefault();
            break;
        case 3:
            if (head) head->setAnchoredPosition(Vector2{0, 200});
            easeScaleXY(head, 1, 2, dt);
            scaleXY(sub, 1);
            easeAnchored(sub, Vector2{0, -160}, 2, dt);
            break;
        case 4:
            if (head) head->setAnchoredPosition(Vector2{0, -80});
            easeScaleXY(head, 0.8f, 1, dt);
            scaleXY(sub, 1);
            easeAnchored(sub, Vector2{0, -160}, 2, dt);
            break;
        default: break;
    }
}

// Acts on the distance duelFrame() has just measured; exactly kRadius still counts as inside.
// Stepping inside restores the full 9 s, so separate short exits do not add up.
void X1arena::circleRule(float dt) {
    engine::ui::Button* inside = slots::at(btn, 0);
    RectTransform* shop = slots::at(btnLoja, 0);
    const bool closing = slots::shown(slots::at(x1pack, 4));
    const int mode = MovPlayer::movAct;
    if (dist > kRadius) {
        if (inside) inside->setInteractable(false);
        // The 2 s limit falls after the 1.5 s at which PosPlayer() moves the player in, so the
        // time before that move does not count as leaving the circle.
        if (mode == PlayerMode::OnFoot && timeIni > 2 && !closing) {
            tempoSair -= dt;
            setText(7, static_cast<int>(std::floor(tempoSair + 0.5f)));
            easeScaleXY(numTemp, 2, 0.1f, dt);
            slots::show(slots::at(x1pack, 1), false);
            slots::show(slots::at(x1pack, 3), true);
            if (shop) shop->gameObject().setActive(false);
            turnZ(slots::at(cir, 2), -40 * dt);
            const bool even = Menu::clockS % 2 == 0;
            easeAnchored(indica, even ? Vector2{0, 0} : Vector2{-160, 0}, 4, dt);
            if (outL) outL->effectDistance = engine::easeToward(outL->effectDistance, even ? Vector2{6, -6} : Vector2{3, -3}, 4, dt);
            setText(5, even ? tr(GamePlay::ling, "Fique dentro do Círculo", "Stay within the Circle", "Manténgase dentro del círculo")
                            : tr(GamePlay::ling, "Você está abandonando o X1", "You are abandoning the X1", "Estas abandonando el X1"));
            // Reached after about 8.9 s outside. The count is refilled first, so it starts from 9
            // again even if CancelX1() refuses.
            if (tempoSair < 0.1f) {
                tempoSair = 9;
                scaleXY(numTemp, 1);
                CancelX1();
            }
        }
        // In kite mode the countdown is held, not refilled: with 5 s left, going back on foot
        // outside the circle resumes at 5, unless RoundNext() has restored 9 meanwhile.
        if (mode == PlayerMode::Kite) slots::show(slots::at(x1pack, 3), false);
    } else {
        if (inside) inside->setInteractable(true);
        tempoSair = 9;
        scaleXY(numTemp, 1);
        slots::show(slots::at(x1pack, 3), false);
        if (indica) indica->setAnchoredPosition(Vector2{-160, 0});
        if (shop && mode != PlayerMode::Kite && !closing) {
            shop->gameObject().setActive(true);
            shop->setLocalRotationZ(shop->localRotationZ() - 2);  // per frame, as drawn
        }
    }
}

void X1arena::CancelX1() {
    // Only a running duel can be abandoned; a second press during the closing would start another
    // closing, turn a won duel's jingle into the losing one and tear down the next duel.
    if (Pipa::x1 != 1 || final != 0) return;
    setText(4, "");
    final = -1;
    FechaX1();
}

void X1arena::RoundReset() {
    if (final != 0) return;
    // x1win has to be cleared together with resultShot_: with x1win left at 1, the old win would
    // score again on the next frame.
    x1win = 0;
    round += 1;
    timeRound = 0.2f;
    timeWin = 0;
    resultShot_ = false;
}

void X1arena::RoundNext() {
    if (final != 0) return;
    animTxt = 1;
    setText(0, "Round");
    setText(1, round);
    setText(4, "");
    slots::show(slots::at(x1pack, 1), true);
    slots::show(slots::at(x1pack, 2), false);
    setColour(0, 1);
    setColour(1, 2);
    // This method runs on each frame of the round headline, so the refill keeps the countdown from
    // running out while that headline is up.
    tempoSair = 9;
    scaleXY(numTemp, 1);
    MusicX1();
}

void X1arena::RoundGo() {
    animTxt = 2;
    setText(1, "");
    setText(4, "");
    setColour(0, 5);
    setText(0, tr(GamePlay::ling, "Combate", "Combat", "Combate"));
}

void X1arena::RoundOff() {
    animTxt = 0;
    setText(0, "");
    setText(1, "");
    setText(4, "");
    slots::show(slots::at(x1pack, 1), false);
    slots::show(slots::at(x1pack, 2), true);
    setColour(0, 1);
}

// Scores the round and decides the duel. From 3 points it goes to 4 and returns with the round
// headline; from 4 it goes to 5, falls through, starts the closing and replaces the text with the
// winner's. The prize line is only a label: PosGanhou() signals the bonus a second later.
void X1arena::RoundWin() {
    animTxt = 3;
    slots::show(slots::at(x1pack, 1), true);
    slots::show(slots::at(x1pack, 2), true);
    setColour(0, 3);
    if (pointA <= kWinPoints - 1) {
        pointA += 1;
        setText(1, "");
        setText(0, tr(GamePlay::ling, "Round vencido", "Round won", "Ronda ganada"));
        setText(4, subLine(GamePlay::ling));
        if (pointA < kWinPoints) return;
    }
    setText(1, "+ $ 25");
    setColour(1, 2);
    setText(4, "");
    FechaX1();
    final = 1;
    Ganhou();
    setText(0, tr(GamePlay::ling, "Vencedor", "Winner", "Ganador"));
}

void X1arena::RoundLos() {
    animTxt = 4;
    slots::show(slots::at(x1pack, 1), true);
    slots::show(slots::at(x1pack, 2), true);
    setText(1, "");
    setColour(0, 4);
    if (pointB <= kWinPoints - 1) {
        pointB += 1;
        setText(0, tr(GamePlay::ling, "Round perdido", "Lost round", "Ronda perdida"));
        setText(4, subLine(GamePlay::ling));
        if (pointB < kWinPoints) return;
    }
    setText(4, "");
    FechaX1();
    final = -1;
    setText(0, tr(GamePlay::ling, "Derrota", "Defeat", "Fracaso"));
}

// Can be called every frame: a playing source is left alone, and once a track has ended another
// random one starts. Enabling comes first because PosFecha() switches the source off. If the drawn
// slot holds no clip, the previous clip stays set.
void X1arena::MusicX1() {
    if (!som) return;
    som->setEnabled(true);
    if (som->isPlaying()) return;
    if (const engine::AudioClipRef* clip = slots::value(music, engine::Random::range(0, 11))) som->setClip(*clip);
    som->play();
}

void X1arena::PlayerPos() { startSequence(PosPlayer()); }

// Controls are off for 3 s with the move halfway, at 1.5 s; before the first round that matches
// the length of the intro. The opponent is moved only while ProAi::x1 is 1, and keeps its
// rotation.
Sequence X1arena::PosPlayer() {
    if (final != 0) co_return;
    Menu::movOff = ControlsOff::Cinematic;
    co_await engine::wait(1.5f);
    if (engine::Transform* me = slots::at(player, 1))
        if (engine::Transform* spot = slots::at(pos, 1)) me->setPositionAndRotation(spot->position(), spot->rotation());
    slots::show(slots::at(hide, 1), false);
    if (ProAi::x1 == 1)
        if (engine::Transform* pro = slots::at(player, 2))
            if (engine::Transform* spot = slots::at(pos, 2)) pro->setPosition(spot->position());
    co_await engine::wait(1.5f);
    Menu::movOff = ControlsOff::On;
}

void X1arena::Ganhou() { startSequence(PosGanhou()); }

Sequence X1arena::PosGanhou() {
    for (int k = 0; k <= 1; ++k)
        if (RectTransform* t = slots::at(tgt, k)) t->setAnchoredPosition(Vector2{0, -250});
    co_await engine::wait(1.0f);
    Menu::bonus = 3;
}

void X1arena::FechaX1() { startSequence(PosFecha()); }

Sequence X1arena::PosFecha() {
    slots::show(slots::at(x1pack, 4), true);
    if (som) {
        som->stop();
        som->setEnabled(false);
    }
    if (fxMusic)
        if (engine::Transform* me = slots::at(player, 1)) engine::instantiate(fxMusic, me->position(), me->rotation());
    co_await engine::wait(2.0f);
    ProAi::x1 = 0;
    co_await engine::wait(2.0f);
    Menu::movOff = ControlsOff::Cinematic;
    co_await engine::wait(1.5f);
    slots::show(slots::at(hide, 1), true);
    Pipa::x1 = -1;
    co_await engine::wait(1.5f);
    Menu::movOff = ControlsOff::On;
    co_await engine::wait(0.2f);
    slots::show(slots::at(x1pack, 4), false);
    sec7 = 0;
    // circleRule() may have left the button disabled with the player outside the circle, and it
    // does not run at -1 to enable it again.
    if (engine::ui::Button* b = slots::at(btn, 0)) b->setInteractable(true);
    Save::x1Load = false;
    Pipa::x1 = 0;
}

void X1arena::describe(std::string& out) const {
    char buf[96];
    // Five 32-bit values at their longest need 87 bytes with the terminator, so 96 hold the text.
    std::snprintf(buf, sizeof buf, "[round=%d points=%d:%d final=%d x1win=%d]", round, pointA, pointB, final, x1win);
    out += buf;
}
