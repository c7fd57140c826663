#pragma once
// A small stand-in of the player's body for the world sensors: a trigger volume on a kinematic body,
// as the city builds it, and the zones and stand-ins a test names, which it walks into and out of
// through the physics world.
#include <cstdio>
#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

inline std::string numbered(const char* pattern, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

struct SensorRig {
    TestWorld w;
    engine::GameObject* body = nullptr;

    SensorRig() {
        body = &w.create("Sensor");
        auto& box = body->addComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        box.setSize({1, 2, 1});
        body->addComponent<engine::Rigidbody>().setIsKinematic(true);
        park();
    }
    // A static trigger volume with a name and an optional tag.
    engine::GameObject& zone(const std::string& name, const engine::Vector3& at, const engine::Vector3& size = {10, 4, 10},
                             const char* tag = nullptr) {
        auto& z = w.create(name);
        z.transform().setPosition(at);
        if (tag) z.setTag(engine::Tag(tag));
        auto& b = z.addComponent<engine::BoxCollider>();
        b.setIsTrigger(true);
        b.setSize(size);
        return z;
    }
    engine::GameObject& object(const std::string& name, bool active = true) {
        auto& g = w.create(name);
        g.setActive(active);
        return g;
    }
    void park() { body->transform().setPosition({-500, 0, -500}); }
    // One physics step with the sensor at p: the zones it reaches report their enters and exits.
    void at(const engine::Vector3& p) {
        body->transform().setPosition(p);
        w.steps(1);
    }
    void leave() {
        park();
        w.steps(1);
    }
};
