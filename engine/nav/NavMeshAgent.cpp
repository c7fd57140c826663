#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavModule.h"

namespace engine {

namespace {

Vector3 flat(const Vector3& v) { return {v.x, 0, v.z}; }

// Extra room kept from an obstacle's edge while going round it.
constexpr float clearance = 0.1f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// NavMeshObstacle

Vector3 NavMeshObstacle::footprintCenter() const { return transform().transformPoint(center_); }

float NavMeshObstacle::footprintRadius() const {
    const Vector3 s = transform().lossyScale();
    const float k = std::max(std::fabs(s.x), std::fabs(s.z));
    if (shape_ == NavObstacleShape::Box) return 0.5f * std::sqrt(size_.x * size_.x + size_.z * size_.z) * k;
    return radius_ * k;
}

void NavMeshObstacle::onAttach() {
    module_ = &Runtime::current().module<NavModule>();
    module_->add(*this);
}

void NavMeshObstacle::onDetach() {
    if (module_) module_->remove(*this);
    module_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// NavMeshAgent

bool NavMeshAgent::setDestination(const Vector3& d) {
    if (!isActiveAndEnabled()) return false;
    destination_ = d;
    hasPath_ = true;
    plan(transform().position());
    steering_ = corners_.front();
    return true;
}

void NavMeshAgent::plan(const Vector3& from) {
    corner_ = 0;
    if (module_ && !module_->mesh().empty())
        module_->mesh().findPath(from, destination_, corners_);
    else
        corners_.assign(1, destination_);
    lastPos_ = from;
    remaining_ = along(from);
}

float NavMeshAgent::along(const Vector3& here) const {
    if (corner_ >= corners_.size()) return 0;
    float d = (flat(corners_[corner_]) - flat(here)).magnitude();
    for (std::size_t i = corner_ + 1; i < corners_.size(); ++i) d += (flat(corners_[i]) - flat(corners_[i - 1])).magnitude();
    return d;
}

void NavMeshAgent::resetPath() {
    hasPath_ = false;
    remaining_ = 0;
    velocity_ = {};
    currentSpeed_ = 0;
    corners_.clear();
    corner_ = 0;
}

void NavMeshAgent::warp(const Vector3& p) {
    Vector3 q = p;
    if (groundHeight_) q.y = *groundHeight_;
    transform().setPosition(q);
    resetPath();
}

void NavMeshAgent::step(float dt) {
    Transform& t = transform();
    Vector3 pos = t.position();
    const float groundY = groundHeight_ ? *groundHeight_ : pos.y;
    if (!hasPath_ || dt <= 0) {
        if (groundHeight_ && pos.y != groundY) t.setPosition({pos.x, groundY, pos.z});
        return;
    }
    // Moved by hand since the last step (put down somewhere else): the way starts again from here.
    if ((flat(pos) - flat(lastPos_)).sqrMagnitude() > 4.0f) plan(pos);
    if (corners_.empty()) corners_.assign(1, destination_);
    // A corner reached: on to the next.
    while (corner_ + 1 < corners_.size() && (flat(corners_[corner_]) - flat(pos)).magnitude() < 0.05f) ++corner_;
    const bool last = corner_ + 1 >= corners_.size();
    const Vector3 here = flat(pos);
    const Vector3 goal = flat(corners_[corner_]);

    // Steering: find the nearest enabled obstacle whose inflated circle blocks the straight way to the
    // goal, and head for the point beside it instead. Repeated each frame, the agent walks round it.
    Vector3 target = goal;
    float bestAlong = 1e30f;
    const NavMeshObstacle* blocker = nullptr;
    Vector3 blockerC{};
    float blockerR = 0;
    Vector3 toGoal = goal - here;
    const float goalDist = toGoal.magnitude();
    const Vector3 dir = goalDist > 1e-6f ? toGoal / goalDist : Vector3{};
    if (module_ && goalDist > 1e-6f) {
        for (const NavMeshObstacle* o : module_->obstacles()) {
            if (!o || !o->awoken() || !o->isActiveAndEnabled()) continue;
            const Vector3 c = flat(o->footprintCenter());
            const float r = o->footprintRadius() + radius_;
            const Vector3 rel = c - here;
            const float along = Vector3::Dot(rel, dir);
            if (along < -r || along > goalDist + r) continue;
            // The goal itself inside the circle: nothing to go round, the agent stops at its edge.
            if ((goal - c).magnitude() < r) continue;
            const float side = (rel - dir * along).magnitude();
            if (side >= r) continue;
            if (along < bestAlong) {
                bestAlong = along;
                blocker = o;
                blockerC = c;
                blockerR = r;
            }
        }
    }
    const float after = along(corners_[corner_]);  // the corners beyond the one headed for
    float route = goalDist;
    if (blocker) {
        const Vector3 rel = blockerC - here;
        const float dist = rel.magnitude();
        // Pass on the side away from the obstacle's centre (the right when it is dead ahead: deterministic).
        const Vector3 perp{dir.z, 0, -dir.x};  // the right-hand side of the direction of travel
        const float lean = Vector3::Dot(rel, perp);
        const Vector3 away = lean > 0 ? perp * -1.0f : perp;
        const float R = blockerR + clearance;
        if (dist < R) {
            // Inside the inflated circle: slide along its edge, outward and toward the chosen side.
            const Vector3 out = dist > 1e-6f ? (here - blockerC) / dist : away;
            target = blockerC + (out + away).normalized() * (R + 0.5f);
        } else {
            // Tangent point on the chosen side.
            const float ang = std::asin(std::clamp(R / dist, 0.0f, 1.0f));
            const Vector3 toC = rel / dist;
            const float s = lean > 0 ? -1.0f : 1.0f;  // turn toC toward the passing side
            const float ca = std::cos(ang), sa = std::sin(ang) * s;
            // Rotation about y by +/-ang in x, z (positive turns right).
            Vector3 tangentDir{toC.x * ca + toC.z * sa, 0, -toC.x * sa + toC.z * ca};
            const float tangentLen = std::sqrt(std::max(0.0f, dist * dist - R * R));
            target = here + tangentDir * std::max(tangentLen, 0.5f);
        }
        route = (target - here).magnitude() + (goal - target).magnitude();
    }
    steering_ = {target.x, groundY, target.z};
    remaining_ = route + after;
    lastPos_ = pos;

    if (stopped_ || (last && route <= stoppingDistance_ + 1e-4f)) {
        velocity_ = {};
        currentSpeed_ = 0;
        if (groundHeight_ && pos.y != groundY) t.setPosition({pos.x, groundY, pos.z});
        return;
    }

    // Speed: accelerate toward the set speed (or at once).
    currentSpeed_ = acceleration_ > 0 ? Mathf::MoveTowards(currentSpeed_, speed_, acceleration_ * dt) : speed_;
    Vector3 heading = target - here;
    const float headDist = heading.magnitude();
    if (headDist < 1e-6f) return;
    heading = heading / headDist;
    float stepLen = currentSpeed_ * dt;
    // Never overshoot the corner (stop at the stopping distance on the straight way to the last).
    if (!blocker) stepLen = std::min(stepLen, std::max(0.0f, goalDist - (last ? stoppingDistance_ : 0.0f)));
    const Vector3 next = here + heading * stepLen;
    velocity_ = heading * (dt > 0 ? stepLen / dt : 0);
    t.setPosition({next.x, groundY, next.z});
    lastPos_ = {next.x, groundY, next.z};
    remaining_ = (blocker ? route - stepLen : (goal - next).magnitude()) + after;

    if (updateRotation_ && stepLen > 0) {
        const Quaternion want = Quaternion::LookRotation(heading, Vector3::up());
        t.setRotation(angularSpeed_ > 0 ? Quaternion::RotateTowards(t.rotation(), want, angularSpeed_ * dt) : want);
    }
}

void NavMeshAgent::onAttach() {
    module_ = &Runtime::current().module<NavModule>();
    module_->add(*this);
}

void NavMeshAgent::onDetach() {
    if (module_) module_->remove(*this);
    module_ = nullptr;
}

// ---------------------------------------------------------------------------------------------

namespace {
template <class T>
void removeSlot(std::vector<T*>& v, T& x, bool inPass, bool& holes) {
    auto it = std::find(v.begin(), v.end(), &x);
    if (it == v.end()) return;
    if (inPass) {
        *it = nullptr;
        holes = true;
    } else {
        v.erase(it);
    }
}
}  // namespace

void NavModule::add(NavMeshAgent& a) { agents_.push_back(&a); }
void NavModule::remove(NavMeshAgent& a) { removeSlot(agents_, a, inPass_, holes_); }
void NavModule::add(NavMeshObstacle& o) { obstacles_.push_back(&o); }
void NavModule::remove(NavMeshObstacle& o) { removeSlot(obstacles_, o, inPass_, holes_); }

void NavModule::frameBegin() {
    // This frame's scaled time (deltaTime itself is only set later in the frame).
    const float dt = Time::unscaledDeltaTime() * Time::timeScale();
    inPass_ = true;
    const std::size_t n = agents_.size();
    for (std::size_t i = 0; i < n; ++i) {
        NavMeshAgent* a = agents_[i];
        if (a && a->awoken() && a->isActiveAndEnabled()) a->step(dt);
    }
    inPass_ = false;
    if (holes_) {
        holes_ = false;
        std::erase(agents_, nullptr);
        std::erase(obstacles_, nullptr);
    }
}

}  // namespace engine
