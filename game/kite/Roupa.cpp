/*
 * Runs the cloth while its renderer is visible and sets its wind when the trigger box enters
 * ground, concrete or scenery. A trigger entry reads the avatar's heading, picks one of four
 * 90-degree sectors, and overwrites the cloth's external acceleration along world x or z. That
 * value stays until another entry replaces it.
 */
#include "game/kite/Roupa.h"

#include "engine/anim/Cloth.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/frontend/Grafico.h"
#include "game/kite/MovPlayer.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Bike.h"

void Roupa::onBecameVisible() {
    if (Grafico::efe <= 0) return;
    vejo = true;
    if (roupa) roupa->setEnabled(true);
}

void Roupa::onBecameInvisible() {
    vejo = false;
    if (roupa) roupa->setEnabled(false);
    if (coli) coli->setSize(engine::Vector3{0.02f, 0.02f, 0.02f});
}

void Roupa::onTriggerEnter(engine::Collider& other) {
    const engine::Tag& tag = other.gameObject().tag();
    if (!(tag == Tags::Chao || tag == Tags::Concreto || tag == Tags::Cenario)) return;
    if (!eu || !roupa) return;
    const int mode = MovPlayer::movAct;
    if (mode != PlayerMode::OnFoot && mode != PlayerMode::Bike) return;

    const float h = eu->eulerAngles().y;  // [0, 360)
    // The strength: on foot sprinting / moving / still; on the bicycle fast / slow.
    float s = 0;
    const bool fast = Bike::acel > 2;
    const bool sprinting = inp && inp->sprint;
    const bool moving = inp && (inp->move.x != 0 || inp->move.y != 0);
    // On foot, sprint wins over movement, even with a zero move vector, and a null inp counts as
    // standing still. On the bicycle the input record is ignored and only Bike::acel counts.
    auto pick = [&](float sprint, float move, float still, float bikeFast, float bikeSlow) {
        if (mode == PlayerMode::Bike) return fast ? bikeFast : bikeSlow;
        return sprinting ? sprint : (moving ? move : still);
    };
    engine::Vector3 a{};
    // This sector straddles the wrap at 0, so it needs two ranges: 350 and 10 both land here, and
    // sprinting on foot gives (0, 0, -4) for either.
    if ((h > 315 && h < 360) || (h >= 0 && h < 45)) {
        s = pick(-4, -3, -1, -4, -1);
        a = {0, 0, s};
    } else if (h > 135 && h < 225) {
        s = pick(4, 3, 1, 3, 2);
        a = {0, 0, s};
    } else if (h > 45 && h < 135) {
        s = pick(-4, -3, -1, -3, -2);
        a = {s, 0, 0};
    } else if (h > 225 && h < 315) {
        s = pick(4, 3, 1, 3, 2);
        a = {s, 0, 0};
    } else {
        return;  // exactly 45, 135, 225 or 315 leaves the wind as it was
    }
    roupa->setExternalAcceleration(a);
}
