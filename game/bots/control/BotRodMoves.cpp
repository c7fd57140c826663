// The second half of the bot control step: the stabiliser and the six action moves on the rod.
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/BotEixo.h"
#include "game/bots/control/RodKernel.h"

using engine::Vector3;

namespace {

// Rates by line length; the bands are [0, 25), [25, 50), [50, 75), [75, 100) and 100 or more. The
// pull and post-pull pitch targets are degrees per physics step (unscaled); the rest is per second.
struct RodBand {
    float divePitchUnder;  // roll strictly between 90 and 270: the kite dives with its back down
    float divePitch;       // any other roll
    float diveYaw;
    float pullPitch;
    float postPullPitch;
    float postPullRoll;
};
constexpr RodBand kBands[5] = {
    {-9.2f, -3.2f, 8.0f, -0.6f, -0.2f, 280},
    {-8.8f, -2.8f, 5.0f, -0.38f, -0.1f, 300},
    {-6.6f, -1.6f, 2.5f, -0.26f, -0.07f, 320},
    {-5.2f, -0.8f, 1.8f, -0.15f, -0.05f, 340},
    {-4.8f, -0.4f, 1.2f, -0.1f, -0.04f, 360},
};

const RodBand& bandOf(float distLin) {
    if (distLin < 25) return kBands[0];
    if (distLin < 50) return kBands[1];
    if (distLin < 75) return kBands[2];
    if (distLin < 100) return kBands[3];
    return kBands[4];
}

}  // namespace

bool BotEixo::reelSpins() const {
    // The opponent's reel always turns; a city flyer's only while it is on screen.
    return s_->isDuel() || (botRend && botRend->isVisible());
}

void BotEixo::stabiliser(float dt) {
    if (estab_ != 1) return;
    rod::slerpToward(*eixoA, Vector3{rotX_, rotY_, 0}, 0.4f * dt);   // level the roll
    rod::slerpToward(*eixoA, Vector3{335, ventY_, 0}, 0.08f * dt);  // settle into the wind
    veloP_ = engine::easeToward(veloP_, 0.0f, 1, dt);
    rod::turn(*eixoA, Vector3{veloP_, 0, 0});
}

void BotEixo::actionMoves(float dt) {
    BotBlackboard& b = bb(id_);
    const RodBand& band = bandOf(b.distLin);
    switch (b.action) {
    case 0:  // stabilise
        estab_ = 1;
        setAnim(1, 1);
        break;
    case 4:  // let out
        rod::lengthen(*eixoZ, 4, dt);
        estab_ = 1;
        setAnim(3, 1);
        if (carrGir && reelSpins()) carrGir->rotate(Vector3{0, -220 * dt, 0});
        break;
    case 5:  // reel in
        rod::lengthen(*eixoZ, -4, dt);
        estab_ = 1;
        setAnim(2, 1);
        if (carrGir && reelSpins()) carrGir->rotate(Vector3{0, 220 * dt, 0});
        break;
    case 2: {  // dive
        estab_ = 0;
        // While attacking, the attack moves alone set the line length and the roll.
        if (!ataque_) {
            rod::lengthen(*eixoZ, 2, dt);
            rod::slerpToward(*eixoA, Vector3{rotX_, rotY_, b.backDir}, 2 * dt);
        }
        const int half = rod::diveWiggle(desbTime_, desbDir_, baseLin, dedo[1], dedo[2], dt);
        if (half == 1) setAnim(6, 3);
        if (half == 2) setAnim(7, 4);
        veloP_ = dt * ((rotZ_ > 90 && rotZ_ < 270) ? band.divePitchUnder : band.divePitch);
        if (desbDir_ == 1) rod::turn(*eixoA, Vector3{veloP_, -band.diveYaw * dt, 0});
        if (desbDir_ == 2) rod::turn(*eixoA, Vector3{veloP_, band.diveYaw * dt, 0});
        break;
    }
    case 1:  // pull
        rod::turn(*eixoA, Vector3{veloP_, 0, 0});
        estab_ = 0;
        setAnim(4, 2);
        if (!ataque_) rod::lengthen(*eixoZ, -4, dt);
        veloP_ = engine::easeToward(veloP_, band.pullPitch, 2, dt);
        // The spin that follows turns away from the side the kite leans to.
        angCol_ = rotZ_ < 180 ? -1 : 1;
        break;
    case 3:  // post-pull spin
        rod::lengthen(*eixoZ, 1, dt);
        rod::slerpToward(*eixoA, Vector3{rotX_, ventY_, rotZ_}, 0.08f * dt);
        tempPp_ += dt;
        estab_ = 0;
        setAnim(5, 1);
        veloP_ = engine::easeToward(veloP_, band.postPullPitch, 1, dt);
        giroZ_ = dt * band.postPullRoll;
        rod::turn(*eixoA, Vector3{veloP_, 0, angCol_ == 1 ? -giroZ_ : giroZ_});
        break;
    default:
        break;
    }
    if (b.action != 2 && baseLin && dedo[2]) baseLin->setPosition(dedo[2]->position());
    if (b.action != 3) {
        tempPp_ = 0;
    } else if (tempPp_ > 2) {
        tempPp_ = 0;
        ActPack01();  // may leave the spin running for another 2 s
    }
}
