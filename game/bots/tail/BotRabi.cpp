#include "game/bots/tail/BotRabi.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/session/Slots.h"
#include "game/shared/LineStrength.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Follow rates of tail points 1..10 (index 0 unused), per second.
constexpr std::array<float, BotRabi::kPoints> kIdle{0, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9};
constexpr std::array<float, BotRabi::kPoints> kPull{0, 24, 24, 23, 23, 22, 22, 21, 21, 20, 20};

// The ribbon's texture repeats along the whole tail, fewer times once its outer half is gone.
const engine::Vector2 kTilingWhole{6, 1};
const engine::Vector2 kTilingCut{4, 1};

// The catch: what a catch pays and costs.
constexpr int kCatchXp = 10;
constexpr int kCatchHp = 8;
constexpr float kPivotCatch = 20;  // the pivot's rate at a catch start
constexpr float kPivotSlide = 2;   // and from the first slide step on
constexpr float kSlideReach = 1;   // the hang point moves on once the pivot is this close
constexpr float kTangleRate = 14;  // tail point 5 toward the tangle point

Vector3 mid(const Vector3& a, const Vector3& b) { return (a + b) * 0.5f; }

// The position half of a follow: the point moves the fraction rate * h of the way, never past.
void moveToward(Transform& p, const Vector3& target, float rate, float h) {
    const Vector3 at = p.position();
    p.setPosition(at + (target - at) * engine::Mathf::Clamp01(rate * h));
}

// The turn toward a look target (world up as up). A point sitting on its look target has no
// direction to face: it keeps its rotation instead of snapping to the identity, which also keeps a
// collapsed tail (a cut tail's outer points on point 5) free of sudden flips.
void turnToward(Transform& p, const Vector3& lookAt, float fraction) {
    const Vector3 dir = lookAt - p.position();
    if (dir.sqrMagnitude() <= 1e-12f) return;
    p.setRotation(Quaternion::Slerp(p.rotation(), Quaternion::LookRotation(dir, Vector3::up()),
                                    engine::Mathf::Clamp01(fraction)));
}

void follow(Transform* p, const Transform* target, const Transform* lookAt, float rate, float h) {
    if (!p || !target) return;
    moveToward(*p, target->position(), rate, h);
    if (lookAt) turnToward(*p, lookAt->position(), 4 * h);
}

using slots::show;

}  // namespace

BotRabi::BotRabi(int botId) : id_(botId), s_(&bots::settings(botId)) {
    char buf[16];
    name_ = bots::roleClassName(id_, "rabi", buf);
}

void BotRabi::describe(std::string& out) const {
    if (s_->isDuel()) return;
    const BotBlackboard& b = bb(id_);
    out += "[aparo=" + std::to_string(b.aparo) + " tgt=" + std::to_string(tgt) + " cut=" + std::to_string(b.cut) + "]";
}

void BotRabi::awake() {
    // The catch's creation values; the duel opponent's tail has no catch and sets nothing.
    if (s_->isDuel()) return;
    tgt = 10;
    veloPivo = kPivotCatch;
}

void BotRabi::fixedUpdate() {
    if (Menu::pause) return;
    const float h = engine::Time::deltaTime();
    tailStep(h);
    if (s_->canBeCaught()) catchStep(h);
}

// ---- The tail -------------------------------------------------------------------------------------

void BotRabi::ribbon() {
    if (!linR) return;
    linR->setEnabled(true);
    // The points as the last step left them: the drawn ribbon runs one step behind the points.
    for (int k = 0; k < kPoints; ++k)
        if (rab[k]) linR->setPosition(k, rab[k]->position());
}

void BotRabi::tailStep(float h) {
    const BotBlackboard& b = bb(id_);
    const bool kiteUp = pipOri && pipOri->activeSelf();
    if (s_->isDuel()) {
        if (kiteUp) {
            ribbon();
            tailFollow(h, b.action == 1, true);
        }
        // Outside a duel the tail waits below the ground.
        if (!kiteUp || Pipa::x1 != 1) {
            if (linR) linR->setEnabled(false);
            park(-1);
        }
        return;
    }

    const bool duelRuns = Pipa::x1 == 1;
    if (kiteUp) {
        if (!duelRuns) {
            if (Save::arena == 0) {
                ribbon();
            } else if (b.deda == 1) {
                // A flying kite moves to its new area: the tail is hidden and starts from its column.
                if (linR) linR->setEnabled(false);
                park(10);
            }
            // A loose kite during an area change keeps its ribbon as it was.
        }
        tailFollow(h, b.action == 1, b.cut == 0);
        applyCut(b.cut == 1);
    }
    if (!kiteUp || duelRuns) {
        if (linR) linR->setEnabled(false);
        park(10);
    }
}

void BotRabi::tailFollow(float h, bool pulling, bool whole) {
    // A bot that pulls shakes its tail straight whatever holds it; otherwise a tangle with this bot
    // bends the tail onto the player's line.
    const int code = s_->isDuel() ? bots::kDuelId : id_;
    if (!pulling && Eixo::embol == code) {
        tangleShape(h, whole);
        return;
    }
    const auto& rate = pulling ? kPull : kIdle;
    const int last = whole ? 10 : 5;
    for (int k = 1; k <= last; ++k) follow(rab[k], fim[k - 1], rab[k - 1], rate[k], h);
}

void BotRabi::tangleShape(float h, bool whole) {
    for (int k = 0; k <= 5; ++k)
        if (!rab[k]) return;
    // In place and in this order: point 1 uses point 2 before it moves, points 2 and 4 use point 5
    // before it moves, point 3 takes the new point 2.
    const Vector3 root = rab[0]->position();
    const Vector3 p5 = rab[5]->position();
    rab[1]->setPosition(mid(root, rab[2]->position()));
    rab[2]->setPosition(mid(root, p5));
    rab[3]->setPosition(rab[2]->position());
    rab[4]->setPosition(mid(rab[3]->position(), p5));
    if (pivoEmbol) moveToward(*rab[5], pivoEmbol->position(), kTangleRate, h);
    if (fimC[11]) turnToward(*rab[5], fimC[11]->position(), 4 * h);
    if (!whole) return;
    for (int k = 6; k <= 10; ++k) follow(rab[k], fim[k - 1], rab[k - 1], kIdle[k], h);
}

void BotRabi::park(float top) {
    if (!bot) return;
    // Absolute heights, whatever the flyer's own: point 1 highest, one unit apart.
    const Vector3 base = bot->position();
    for (int k = 1; k < kPoints; ++k)
        if (rab[k]) rab[k]->setPosition(Vector3{base.x, top + 1 - static_cast<float>(k), base.z});
}

void BotRabi::applyCut(bool isCut) {
    if (isCut) {
        if (fita) fita->setMainTextureScale(kTilingCut);
        if (rab[5])
            for (int k = 6; k <= 10; ++k)
                if (rab[k]) rab[k]->setPosition(rab[5]->position());
    } else if (fita) {
        fita->setMainTextureScale(kTilingWhole);
    }
    // Collider 2 on or off is also how the player's line tells a whole tail from a cut one.
    for (int k = 2; k <= 3; ++k)
        if (colRabi[k] && colRabi[k]->enabled() == isCut) colRabi[k]->setEnabled(!isCut);
}

// ---- The catch ------------------------------------------------------------------------------------

void BotRabi::onTriggerEnter(engine::Collider& other) {
    // Only the player's line boxes count, by identity; entries arrive also while paused.
    if (!s_->canBeCaught()) return;
    for (int k = 1; k < kLinePoints; ++k) {
        if (bc[k] && &other == bc[k]) {
            tgt = k;
            PosAparo();
        }
    }
}

void BotRabi::PosAparo() {
    if (!s_->canBeCaught()) return;
    BotBlackboard& b = bb(id_);
    if (b.deda != -1) return;
    if (b.aparo == 1) return;
    b.aparo = 1;
    if (pontoRabi && tgt >= 0 && tgt < kLinePoints && linP[tgt])
        pontoRabi->transform().setParent(&linP[tgt]->transform(), true);
    veloPivo = kPivotCatch;
    // The clone wears the design the bot's kite was given at its last respawn.
    if (mat[0] && mat[1]) mat[1]->setMainTexture(mat[0]->mainTexture());
    Menu::xpShow += kCatchXp;
    Menu::xpT = 0;
    Invent::hp = strength::worn(Invent::hp, kCatchHp);
    if (aud && !aud->isPlaying()) {
        aud->setClip(som[0]);
        aud->play();
    }
}

void BotRabi::Fxpart() {
    if (fx[0] && pivo) engine::instantiate(fx[0], pivo->position(), pivo->rotation());
}

void BotRabi::AparoChao() {
    if (!apCol) return;
    for (int i = 1; i <= 2; ++i)
        if (fx[i]) engine::instantiate(fx[i], apCol->position(), apCol->rotation());
}

void BotRabi::catchStep(float h) {
    BotBlackboard& b = bb(id_);
    if (b.aparo == 1) hang(h);
    // A clone that tore or was dropped in this step falls from this step on.
    if (b.aparo == -1) drop(h);
    display();
    // The cut tail's outer half sits on point 5 whatever the catch state.
    if (b.cut == 1 && rabC[5])
        for (int k = 6; k < kClonePoints; ++k)
            if (rabC[k]) rabC[k]->setPosition(rabC[5]->position());
}

void BotRabi::hang(float h) {
    BotBlackboard& b = bb(id_);
    // The kite end of the clone's tail hangs from the pivot, each point toward the next.
    follow(rabC[0], fimC[1], rabC[1], 16, h);
    follow(rabC[1], fimC[2], rabC[2], 16, h);
    follow(rabC[2], fimC[3], rabC[3], 17, h);
    follow(rabC[3], fimC[4], rabC[4], 18, h);
    follow(rabC[4], pivo, fimC[11], 19, h);
    Transform* hangPoint = tgt >= 0 && tgt < kLinePoints ? linT[tgt] : nullptr;
    if (pivo && hangPoint) moveToward(*pivo, hangPoint->position(), veloPivo, h);
    if (apCol && pivo) apCol->setPosition(pivo->position());
    follow(rabC[5], pivo, fimC[12], 20, h);
    if (b.cut == 0) {
        follow(rabC[6], fimC[5], rabC[5], 19, h);
        follow(rabC[7], fimC[6], rabC[6], 18, h);
        follow(rabC[8], fimC[7], rabC[7], 17, h);
        follow(rabC[9], fimC[8], rabC[8], 16, h);
    }

    // The slide toward the player's hand, one line point at a time.
    if ((Eixo::vem || Eixo::puxa || Eixo::embol != 0) && tgt > 0) {
        veloPivo = kPivotSlide;
        if (pivo && hangPoint) distPivo = Vector3::Distance(pivo->position(), hangPoint->position());
        if (distPivo < kSlideReach) --tgt;
    }

    // A long unbroken pull tears the clone off; the clone spins faster while pulled.
    if (Eixo::puxa) {
        fatiTime += h;
        if (pipApRot) pipApRot->rotate(Vector3{0, 0, s_->catchSpinPulling * h});
        if (fatiTime > s_->catchTearTime) {
            b.aparo = -1;
            Fxpart();
            fatiTime = 0;
        }
    } else {
        fatiTime = 0;
        if (pipApRot) pipApRot->rotate(Vector3{0, 0, s_->catchSpinIdle * h});
    }

    // The player's kite lost or the player on foot: the clone falls off the line. So does a clone
    // whose bot kite has respawned meanwhile: it belongs to a kite that is gone, and left hanging it
    // would make the bot's next loose kite count as caught the moment it comes loose.
    if (Pipa::deda == -1 || MovPlayer::movAct == 0 || b.deda != -1) b.aparo = -1;
}

void BotRabi::drop(float h) {
    BotBlackboard& b = bb(id_);
    if (pontoRabi) pontoRabi->transform().setParent(nullptr, true);
    if (apCol && rabC[0]) apCol->setPosition(rabC[0]->position());
    if (rabC[0]) {
        if (fimC[10]) moveToward(*rabC[0], fimC[10]->position(), 0.01f, h);
        // The tumble target: the publishers' current degrees, each taken once as an Euler angle.
        const BotTumble& t = s_->droppedTumble;
        const Quaternion target = Quaternion::Euler(bots::publisherValue(t.x), bots::publisherValue(t.y),
                                                    bots::publisherValue(t.z));
        rabC[0]->setRotation(Quaternion::Slerp(rabC[0]->rotation(), target, engine::Mathf::Clamp01(t.rate * h)));
    }
    follow(rabC[1], fimC[0], rabC[0], 18, h);
    follow(rabC[2], fimC[1], rabC[1], 17, h);
    follow(rabC[3], fimC[2], rabC[2], 16, h);
    follow(rabC[4], fimC[3], rabC[3], 15, h);
    follow(rabC[5], fimC[4], rabC[4], 14, h);
    if (b.cut == 0) {
        follow(rabC[6], fimC[5], rabC[5], 13, h);
        follow(rabC[7], fimC[6], rabC[6], 12, h);
        follow(rabC[8], fimC[7], rabC[7], 11, h);
        follow(rabC[9], fimC[8], rabC[8], 10, h);
    }
    if (rabC[0] && rabC[0]->position().y < kLanding) {
        b.aparo = 0;
        AparoChao();
    }
}

void BotRabi::display() {
    const BotBlackboard& b = bb(id_);
    if (b.aparo != 0) {
        show(cloneAparo, true);
        // The pick-up collider belongs to the clone too: the pick-up hides that object itself, and a
        // later catch of the same bot must be collectable again.
        if (apCol) show(&apCol->gameObject(), true);
        if (linRclone) {
            linRclone->setEnabled(true);
            for (int k = 0; k < kClonePoints; ++k)
                if (rabC[k]) linRclone->setPosition(k, rabC[k]->position());
        }
        return;
    }
    show(cloneAparo, false);
    if (linRclone) linRclone->setEnabled(false);
    if (pontoRabi && linP[0]) pontoRabi->transform().setParent(&linP[0]->transform(), true);
    if (b.deda != -1) return;
    // While its kite is loose the hidden clone shadows the kite's own tail, so a catch starts from
    // where that tail really is.
    if (pivo && rabC[5]) pivo->setPosition(rabC[5]->position());
    for (int k = 0; k < kClonePoints; ++k)
        if (rabC[k] && rab[k]) rabC[k]->setPosition(rab[k]->position());
}
