#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;
struct Collision;

// Base of the game's components. Hooks run on the one game thread in the frame order of Runtime.
// Disabling stops only fixedUpdate, update and lateUpdate: trigger, contact and visibility callbacks
// still arrive and sequences keep running. Deactivating the object stops everything, sequences included.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}

    // Runs the body at once up to its first co_await, then resumes it after each wait.
    void startSequence(Sequence s);
    void stopAllSequences();
    std::size_t runningSequences() const { return sequences_.size(); }
    bool started() const { return started_; }

protected:
    void onAttach() override;
    void onDetach() override;
    void internalAwake() override;
    void internalActiveChanged(bool nowActive) override;
    void internalEnabledChanged() override;
    void internalDestroy() override;

private:
    friend class Runtime;
    friend struct SequenceNode;
    void updateEnableState();
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyed_ = false;
    std::vector<SequenceNode*> sequences_;
    std::size_t rtIndex_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
