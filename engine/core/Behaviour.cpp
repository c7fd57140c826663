/*
 * Turns changes of activity into paired onEnable and onDisable calls and keeps sequences tied to
 * their owner. Awake, activation, enabling and destruction meet in updateEnableState, which
 * compares the wanted state with onEnableCalled_, so repeated changes to the same state call
 * nothing.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace engine {

Behaviour::~Behaviour() {
    // No sequence outlives its owner.
    stopAllSequences();
}

void Behaviour::onAttach() { Runtime::current().registerBehaviour(*this); }

void Behaviour::onDetach() {
    stopAllSequences();
    Runtime::current().unregisterBehaviour(*this);
}

void Behaviour::internalAwake() {
    awake();
    updateEnableState();
}

void Behaviour::updateEnableState() {
    bool eff = isActiveAndEnabled() && !destroyed_;
    if (eff && !onEnableCalled_) {
        onEnableCalled_ = true;
        onEnable();
        if (!started_) Runtime::current().queueStart(*this);
    } else if (!eff && onEnableCalled_) {
        onEnableCalled_ = false;
        onDisable();
    }
}

void Behaviour::internalActiveChanged(bool nowActive) {
    if (!nowActive) stopAllSequences();
    updateEnableState();
}

void Behaviour::internalEnabledChanged() {
    // Before awake a change is only stored; internalAwake applies it.
    if (awoken()) updateEnableState();
}

void Behaviour::internalDestroy() {
    // Set first, so that updateEnableState sees the behaviour as off and onDisable runs before
    // onDestroy.
    destroyed_ = true;
    updateEnableState();
    onDestroy();
    stopAllSequences();
}

void Behaviour::startSequence(Sequence s) {
    auto h = s.release();
    if (!h) return;
    if (!gameObject().activeInHierarchy() || destroyed_) {
        // An inactive object runs nothing, sequences included.
        Log::warning("sequence not started: " + gameObject().name() + " is inactive");
        h.destroy();
        return;
    }
    SequenceNode* n = Runtime::current().addSequence(*this, h);
    h.promise().node = n;
    sequences_.push_back(n);
    n->running = true;
    h.resume();
    n->running = false;
    // A body can end its own sequence while it runs. Its frame must not be destroyed until resume
    // has returned, so that is done here.
    if (n->dead) {
        if (n->handle) {
            n->handle.destroy();
            n->handle = {};
        }
    } else if (h.done()) {
        Runtime::current().killSequence(*n);
    }
}

void Behaviour::stopAllSequences() {
    // Relies on killSequence taking the node out of sequences_; otherwise the loop would not end.
    while (!sequences_.empty()) {
        SequenceNode* n = sequences_.back();
        Runtime::current().killSequence(*n);
    }
}

}  // namespace engine
