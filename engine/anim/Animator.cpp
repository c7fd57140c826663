/*
 * Keeps named float parameters and a list of states per layer, and picks one current state per
 * layer from conditions on those parameters. Setters only store values; evaluate() later tests the
 * states in the order they were added and clears the triggers. Animators register with AnimModule
 * on attach, and its visibility() pass calls evaluate() on the active ones with the scaled frame
 * time. States need to be added before evaluation has anything to choose from.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// currentState() returns a reference, so a bad layer index needs an object that outlives the call.
const AnimatorStateInfo& emptyState() {
    static const AnimatorStateInfo none;
    return none;
}
}  // namespace

Animator::Animator() {
    // The two -1 indices mean "no state yet"; addState() tests for them.
    layers_.push_back(Layer{"Base Layer", 1.0f, {}, -1, -1, {}});
}

// ---------------------------------------------------------------------------------------------
// Parameters

Animator::Param* Animator::find(std::uint32_t id) {
    for (Param& p : params_)
        if (p.id == id) return &p;
    return nullptr;
}

const Animator::Param* Animator::find(std::uint32_t id) const {
    for (const Param& p : params_)
        if (p.id == id) return &p;
    return nullptr;
}

// An existing parameter keeps its type whatever setter is used, so setTrigger() on one declared
// Bool stays set after evaluate(). The returned reference lasts only until the next insertion,
// which may move the vector.
Animator::Param& Animator::upsert(std::uint32_t id, AnimParamType type) {
    if (Param* p = find(id)) return *p;
    params_.push_back({id, type, 0.0f, 0.0f});
    return params_.back();
}

void Animator::addParameter(std::string_view name, AnimParamType type, float initial) {
    Param& p = upsert(hash(name), type);
    p.type = type;
    p.value = initial;
}

bool Animator::hasParameter(std::uint32_t id) const { return find(id) != nullptr; }

void Animator::setInteger(std::uint32_t id, int v) { upsert(id, AnimParamType::Int).value = static_cast<float>(v); }

int Animator::getInteger(std::uint32_t id) const {
    const Param* p = find(id);
    // Rounds to nearest, halves away from zero: a stored 2.5 reads as 3.
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}

void Animator::setFloat(std::uint32_t id, float v) {
    Param& p = upsert(id, AnimParamType::Float);
    p.value = v;
    // A direct write also drops the speed left by damped writes, so a later damped write starts
    // from rest.
    p.velocity = 0;
}

void Animator::setFloat(std::uint32_t id, float target, float dampTime, float dt) {
    Param& p = upsert(id, AnimParamType::Float);
    // Without a smoothing time the value jumps to the target; with one but no elapsed time, value
    // and velocity stay as they are. Returning here also keeps the division by dampTime valid.
    if (dampTime <= 0 || dt <= 0) {
        if (dampTime <= 0) {
            p.value = target;
            p.velocity = 0;
        }
        return;
    }
    // Critically damped spring (the usual smooth-damp step): no overshoot for a fixed target.
    const float omega = 2.0f / dampTime;
    const float x = omega * dt;
    // Polynomial approximation of exp(-x). With value 0, target 1, dampTime 0.2 and dt 0.02: omega
    // is 10, x 0.2, decay about 0.819, and the first step gives about 0.017 with velocity about
    // 1.64.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = p.value - target;
    const float temp = (p.velocity + omega * change) * dt;
    p.velocity = (p.velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never pass the target.
    if ((target - p.value > 0) == (out > target)) {
        out = target;
        p.velocity = 0;
    }
    p.value = out;
}

float Animator::getFloat(std::uint32_t id) const {
    const Param* p = find(id);
    return p ? p->value : 0.0f;
}

void Animator::setBool(std::uint32_t id, bool v) { upsert(id, AnimParamType::Bool).value = v ? 1.0f : 0.0f; }

bool Animator::getBool(std::uint32_t id) const {
    const Param* p = find(id);
    return p && p->value != 0.0f;
}

void Animator::setTrigger(std::uint32_t id) { upsert(id, AnimParamType::Trigger).value = 1.0f; }

void Animator::resetTrigger(std::uint32_t id) {
    if (Param* p = find(id)) p->value = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Layers and states

int Animator::addLayer(std::string_view name, float weight) {
    layers_.push_back(Layer{std::string(name), std::clamp(weight, 0.0f, 1.0f), {}, -1, -1, {}});
    return static_cast<int>(layers_.size()) - 1;
}

void Animator::setLayerWeight(int layer, float w) {
    if (layer < 0) return;
    while (static_cast<std::size_t>(layer) >= layers_.size())
        layers_.push_back(Layer{"Layer " + std::to_string(layers_.size()), 0.0f, {}, -1, -1, {}});
    // NaN is caught first because clamp would let it through.
    layers_[static_cast<std::size_t>(layer)].weight = w != w ? 0.0f : std::clamp(w, 0.0f, 1.0f);
}

float Animator::getLayerWeight(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::addState(int layer, std::string_view name, Condition condition) {
    if (layer < 0) return;
    // Growing may reallocate layers_, so it comes before the reference is taken.
    if (static_cast<std::size_t>(layer) >= layers_.size()) setLayerWeight(layer, 0.0f);
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    l.states.push_back(State{std::string(name), hash(name), std::move(condition), {}, false});
    if (l.defaultState < 0) l.defaultState = 0;
    // The first state is entered at once, so currentState() has a name before the first
    // evaluation.
    if (l.current < 0) enter(l, l.defaultState);
}

void Animator::addState(int layer, std::string_view name, std::initializer_list<AnimCondition> allOf) {
    addState(layer, name, Condition{});
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    l.states.back().allOf.assign(allOf.begin(), allOf.end());
    l.states.back().declarative = true;
}

// With duplicate names the first match wins; an unknown name changes nothing.
void Animator::setDefaultState(int layer, std::string_view name) {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return;
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    const std::uint32_t h = hash(name);
    for (std::size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].hash == h) {
            const bool wasDefault = l.current == l.defaultState;
            l.defaultState = static_cast<int>(i);
            // Before any evaluation the layer shows its default.
            if (wasDefault && l.info.time == 0) enter(l, l.defaultState);
            return;
        }
}

const AnimatorStateInfo& Animator::currentState(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return emptyState();
    return layers_[static_cast<std::size_t>(layer)].info;
}

bool Animator::holds(const State& s) const {
    if (s.declarative) {
        // An empty list would otherwise pass the loop and always match, hiding every state after
        // it.
        if (s.allOf.empty()) return false;
        for (const AnimCondition& c : s.allOf) {
            // A parameter never written reads as 0, so IsFalse holds for it.
            const float v = getFloat(c.param);
            bool ok = false;
            switch (c.op) {
                case AnimCondition::Op::Equal: ok = v == c.value; break;
                case AnimCondition::Op::NotEqual: ok = v != c.value; break;
                case AnimCondition::Op::Greater: ok = v > c.value; break;
                case AnimCondition::Op::Less: ok = v < c.value; break;
                case AnimCondition::Op::GreaterEqual: ok = v >= c.value; break;
                case AnimCondition::Op::LessEqual: ok = v <= c.value; break;
                case AnimCondition::Op::IsTrue: ok = v != 0.0f; break;
                case AnimCondition::Op::IsFalse: ok = v == 0.0f; break;
            }
            if (!ok) return false;
        }
        return true;
    }
    // The first test keeps an empty std::function from being called, which would throw.
    return s.fn && s.fn(*this);
}

void Animator::enter(Layer& l, int state) {
    l.current = state;
    const State& s = l.states[static_cast<std::size_t>(state)];
    l.info.name = s.name;
    l.info.nameHash = s.hash;
    l.info.time = 0;
}

// Layers run in order, so a trigger consumed by an earlier layer already reads 0 in later ones. A
// state held only by a trigger lasts one evaluation: the next finds it cleared and picks another
// match or the default.
void Animator::evaluate(float dt) {
    for (Layer& l : layers_) {
        if (l.states.empty()) continue;
        int pick = l.defaultState;
        for (std::size_t i = 0; i < l.states.size(); ++i)
            if (holds(l.states[i])) {
                pick = static_cast<int>(i);
                break;
            }
        if (pick != l.current) {
            enter(l, pick);
            // Entering consumes the triggers the state tests.
            for (const AnimCondition& c : l.states[static_cast<std::size_t>(pick)].allOf)
                if (Param* p = find(c.param); p && p->type == AnimParamType::Trigger) p->value = 0.0f;
        } else {
            // Time is added only when the state stays: with dt 0.02 and speed 1 it reads 0 on
            // entry, then 0.02.
            l.info.time += dt * speed_;
        }
    }
    // A trigger lives until the end of the evaluating frame.
    for (Param& p : params_)
        if (p.type == AnimParamType::Trigger) p.value = 0.0f;
}

void Animator::describe(std::string& out) const {
    if (layers_.empty() || layers_[0].info.name.empty()) return;
    out += "[state=";
    out += layers_[0].info.name;
    out += "]";
}

void Animator::onAttach() {
    module_ = &Runtime::current().module<AnimModule>();
    module_->add(*this);
}

void Animator::onDetach() {
    if (module_) module_->remove(*this);
    module_ = nullptr;
}

// ---------------------------------------------------------------------------------------------

void AnimModule::add(Animator& a) { animators_.push_back(&a); }

void AnimModule::remove(Animator& a) {
    auto it = std::find(animators_.begin(), animators_.end(), &a);
    if (it == animators_.end()) return;
    // During the pass the slot is nulled, since erasing would shift later entries and make the
    // loop skip one.
    if (inPass_) {
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

void AnimModule::visibility() {
    inPass_ = true;
    const float dt = Time::deltaTime();
    // The count is fixed up front, so animators added during the pass wait for the next one.
    // Indexing stays valid if add() reallocates the vector.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (a && a->awoken() && a->isActiveAndEnabled()) a->evaluate(dt);
    }
    inPass_ = false;
    if (holes_) {
        holes_ = false;
        // Compacts after the loop, keeping registration order.
        std::erase(animators_, nullptr);
    }
}

}  // namespace engine
