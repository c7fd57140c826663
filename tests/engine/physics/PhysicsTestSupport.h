/*
 * Gives the physics tests a way to record events as text and short helpers for adding colliders
 * and bodies. EventLog components append to a vector owned by the test, which then compares the
 * whole list or uses count() on single lines.
 */
#pragma once
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

// Writes "<receiver> enter <other>" lines for every trigger and contact event it gets.
class EventLog : public engine::Behaviour {
public:
    // The vector is borrowed, and several logs can share one, which makes the order of events
    // across objects visible.
    explicit EventLog(std::vector<std::string>* out) : out_(out) {}
    void onTriggerEnter(engine::Collider& c) override { add("enter", c); }
    void onTriggerExit(engine::Collider& c) override { add("exit", c); }
    void onCollisionEnter(const engine::Collision& c) override { add("hit", *c.collider); }
    void onCollisionExit(const engine::Collision& c) override { add("unhit", *c.collider); }

private:
    void add(const char* what, engine::Collider& c) {
        out_->push_back(gameObject().name() + " " + what + " " + c.gameObject().name());
    }
    std::vector<std::string>* out_;
};

inline engine::BoxCollider& addBox(engine::GameObject& g, engine::Vector3 size, bool trigger = false) {
    auto& b = g.addComponent<engine::BoxCollider>();
    b.setSize(size);
    b.setIsTrigger(trigger);
    return b;
}

inline engine::Rigidbody& addKinematic(engine::GameObject& g) {
    auto& rb = g.addComponent<engine::Rigidbody>();
    rb.setIsKinematic(true);
    return rb;
}

// Counts exact matches of the whole line, so other events in the log do not matter.
inline int count(const std::vector<std::string>& log, const std::string& line) {
    int n = 0;
    for (auto& l : log) n += l == line;
    return n;
}
