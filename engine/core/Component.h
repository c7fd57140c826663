#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to one object. Every component has an enabled flag; what "enabled" stops
// depends on the kind (behaviours stop updating, colliders leave the physics world, renderers hide).
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Class name shown by the scene dump ("Menu", "BoxCollider").
    virtual std::string className() const;
    // Extra text the scene dump prints right after the class name, e.g. a button's bindings.
    virtual void describe(std::string& /*out*/) const {}

    std::uint64_t creationOrder() const { return order_; }
    bool awoken() const { return awoken_; }

protected:
    // Called once the component is attached (gameObject() valid), before awake.
    virtual void onAttach() {}
    // Called just before the component is deleted (the object is still there).
    virtual void onDetach() {}
    // The effective state (enabled and active in hierarchy) may have changed.
    virtual void onEffectiveChanged() {}
    // Internal lifecycle entry points used by Behaviour.
    virtual void internalAwake() {}
    virtual void internalActiveChanged(bool /*nowActive*/) {}
    virtual void internalEnabledChanged() {}
    virtual void internalDestroy() {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* go_ = nullptr;
    std::uint64_t order_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool flushed_ = false;  // past the creation flush (awoken then, or on first activation)
    bool lastEffective_ = false;
};

}  // namespace engine
