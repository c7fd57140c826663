#pragma once
// The driving model the bicycle and the car share: a rigid body moved along its own forward axis at
// a scripted speed, speeds and turns eased toward targets the drive flags choose, lean eases that
// keep pitch and yaw, speed bands with exclusive bounds, and the four on-screen drive buttons that
// both vehicles' handlers are bound to (only the vehicle whose pictures the buttons show acts).
#include <cstddef>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/session/Slots.h"

namespace drive {

// Moves the body by its rotation x direction x speed over one physics step.
inline void moveBody(engine::Rigidbody& rb, const engine::Vector3& direction, float speed) {
    rb.movePosition(rb.position() + rb.rotation() * direction * (speed * engine::Time::fixedDeltaTime()));
}

// Eases t's world rotation toward Euler(target) at rate (a rotation ease).
inline void easeRotation(engine::Transform& t, const engine::Vector3& target, float rate, float dt) {
    t.setRotation(engine::slerpToward(t.rotation(), engine::Quaternion::Euler(target), rate, dt));
}
inline void easeLocalRotation(engine::Transform& t, const engine::Vector3& target, float rate, float dt) {
    t.setLocalRotation(engine::slerpToward(t.localRotation(), engine::Quaternion::Euler(target), rate, dt));
}

// The lean: the rotation eases toward (its pitch, its yaw, roll).
inline void leanToward(engine::Transform& t, float roll, float rate, float dt) {
    const engine::Vector3 e = t.eulerAngles();
    easeRotation(t, {e.x, e.y, roll}, rate, dt);
}

// Turns t about its own x axis at degrees per second.
inline void spin(engine::Transform* t, float degreesPerSecond, float dt) {
    if (t) t->rotate(engine::Vector3{degreesPerSecond * dt, 0, 0}, engine::Space::Self);
}

// One speed band: a value for speeds strictly between lo and hi.
struct Band {
    float lo, hi;
    float value;
};
// The band holding v, or null when v is on a bound or outside every band.
template <std::size_t N>
const Band* band(const Band (&rows)[N], float v) {
    for (const Band& b : rows)
        if (v > b.lo && v < b.hi) return &b;
    return nullptr;
}

// The shared drive buttons: their pictures say whose they are.
inline bool shows(const std::vector<engine::ui::Image*>& img, const std::vector<engine::ui::Sprite>& spt) {
    const engine::ui::Image* first = slots::at(img, 0);
    return first && !spt.empty() && first->sprite() == spt[0];
}
inline void takeButtons(const std::vector<engine::ui::Image*>& img, const std::vector<engine::ui::Sprite>& spt) {
    if (shows(img, spt)) return;
    for (std::size_t k = 0; k < 4 && k < img.size() && k < spt.size(); ++k)
        if (img[k]) img[k]->setSprite(spt[k]);
}
// A held button stands at 0.9, a free one at 1.
inline void pressScale(const std::vector<engine::ui::RectTransform*>& btn, int k, bool held) {
    if (auto* b = slots::at(btn, k)) b->setLocalScale(held ? engine::Vector3{0.9f, 0.9f, 0} : engine::Vector3{1, 1, 0});
}

// The start of every drive handler: it acts only while the buttons show its vehicle's pictures, and
// then stands its button at the held or the free scale.
inline bool handles(const std::vector<engine::ui::Image*>& img, const std::vector<engine::ui::Sprite>& spt,
                    const std::vector<engine::ui::RectTransform*>& btn, int k, bool held) {
    if (!shows(img, spt)) return false;
    pressScale(btn, k, held);
    return true;
}

}  // namespace drive
