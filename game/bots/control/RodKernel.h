#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/math/Quaternion.h"

// The rod every kite flies on: a pivot at the flyer's hand and a rod end, the pivot's child, whose
// local z is the line length; the kite sits at the rod end. The player's kite and every bot kite move
// their rod with these few operations, so the two controls agree on what a turn, a slerp or a line
// change means. All of them work on transforms only and allocate nothing.
namespace rod {

// The line length: the rod end's local z.
inline float length(const engine::Transform& end) { return end.localPosition().z; }

// The line grows by v per second (negative shortens it): the rod end moves v*dt along its own z.
inline void lengthen(engine::Transform& end, float v, float dt) {
    end.translate(engine::Vector3{0, 0, v * dt}, engine::Space::Self);
}

// The pivot's world rotation slerps toward Euler(target) by factor (clamped to [0, 1]).
inline void slerpToward(engine::Transform& pivot, const engine::Vector3& euler, float factor) {
    pivot.setRotation(engine::Quaternion::Slerp(pivot.rotation(), engine::Quaternion::Euler(euler), factor));
}

// The pivot turns in its own frame by the Euler angles.
inline void turn(engine::Transform& pivot, const engine::Vector3& euler) { pivot.rotate(euler, engine::Space::Self); }

// Eases a world position component-wise toward a target (the line base toward a finger point).
inline void easeToward(engine::Transform& t, const engine::Vector3& target, float rate, float dt) {
    t.setPosition(engine::easeToward(t.position(), target, rate, dt));
}

// The two-half wiggle of a dive: each half lasts 0.45 s and moves the line base toward one finger
// point. Returns the half that ran this step (1 or 2), or 0 at exactly 0.45 s, when neither runs and
// `dir` keeps its value. `time` wraps to 0 at 0.9 s.
inline int diveWiggle(float& time, int& dir, engine::Transform* lineBase, const engine::Transform* finger1,
                      const engine::Transform* finger2, float dt) {
    time += dt;
    int ran = 0;
    if (time < 0.45f) {
        dir = 1;
        if (lineBase && finger1) easeToward(*lineBase, finger1->position(), 8, dt);
        ran = 1;
    }
    if (time > 0.45f) {
        dir = 2;
        if (lineBase && finger2) easeToward(*lineBase, finger2->position(), 10, dt);
        ran = 2;
    }
    if (time >= 0.9f) time = 0;
    return ran;
}

}  // namespace rod
