// Cost of one physics step of a city with flying kites: 400 static boxes (the buildings) and 600
// kinematic trigger colliders (12 kites, each a line of 25 box segments and a tail of 25 capsules)
// that move every step, including the pair diff and event delivery. The enters and exits the kites
// receive over a fixed run of steps before the timing are reported, so a change to the physics that
// should not change its results can be checked against them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Counts the trigger events a kite's segments receive (they are delivered to the kite's body too).
struct EventCount : Behaviour {
    long* enters = nullptr;
    long* exits = nullptr;
    void onTriggerEnter(Collider&) override { ++*enters; }
    void onTriggerExit(Collider&) override { ++*exits; }
};

struct Kite {
    Vector3 hand;
    float phase;
    std::vector<Transform*> line, tail;
};

struct City {
    Runtime rt;
    PhysicsWorld* world = nullptr;
    std::vector<Kite> kites;
    double t = 0;
    long enters = 0, exits = 0;

    City() {
        Scene& s = rt.scene();
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 20; ++j) {
                GameObject& b = s.create("Building");
                float h = 10 + static_cast<float>((i * 7 + j * 13) % 50);
                b.transform().setPosition({i * 25.0f, h * 0.5f, j * 25.0f});
                b.addComponent<BoxCollider>().setSize({12 + (i % 3) * 3.0f, h, 12 + (j % 4) * 2.0f});
            }
        for (int k = 0; k < 12; ++k) {
            GameObject& root = s.create("Kite");
            root.addComponent<Rigidbody>().setIsKinematic(true);
            auto& count = root.addComponent<EventCount>();
            count.enters = &enters;
            count.exits = &exits;
            Kite kite;
            kite.hand = {37.5f + (k % 4) * 125.0f, 1.5f, 37.5f + (k / 4) * 150.0f};
            kite.phase = k * 0.7f;
            for (int i = 0; i < 25; ++i) {
                GameObject& seg = s.create("Seg", &root);
                auto& c = seg.addComponent<BoxCollider>();
                c.setSize({0.1f, 0.1f, 3.2f});
                c.setIsTrigger(true);
                kite.line.push_back(&seg.transform());
            }
            for (int i = 0; i < 25; ++i) {
                GameObject& seg = s.create("Tail", &root);
                auto& c = seg.addComponent<CapsuleCollider>();
                c.setRadius(0.15f);
                c.setHeight(0.8f);
                c.setAxis(2);
                c.setIsTrigger(true);
                kite.tail.push_back(&seg.transform());
            }
            kites.push_back(std::move(kite));
        }
        rt.flushAwake();
        world = &rt.module<PhysicsWorld>();
        for (int i = 0; i < 10; ++i) step();
    }

    // Lines sag from the hand to a kite circling high above; tails hang below the kite.
    void move() {
        t += 0.02;
        for (Kite& k : kites) {
            float a = static_cast<float>(t) * 0.6f + k.phase;
            Vector3 kite = k.hand + Vector3{std::cos(a) * 40, 55 + std::sin(a * 1.7f) * 8, std::sin(a) * 40};
            Vector3 prev = k.hand;
            for (int i = 0; i < 25; ++i) {
                float u = (i + 1) / 25.0f;
                Vector3 p = Vector3::Lerp(k.hand, kite, u) - Vector3{0, std::sin(u * 3.14159f) * 6, 0};
                Vector3 mid = (p + prev) * 0.5f;
                k.line[i]->setPositionAndRotation(mid, Quaternion::LookRotation(p - prev));
                prev = p;
            }
            Vector3 q = kite;
            for (int i = 0; i < 25; ++i) {
                float sway = std::sin(a * 3 + i * 0.4f) * 0.3f;
                Vector3 p = q + Vector3{sway, -0.7f, 0.2f};
                k.tail[i]->setPositionAndRotation((p + q) * 0.5f, Quaternion::LookRotation(p - q));
                q = p;
            }
        }
    }

    void step() {
        move();
        world->physicsStep(0.02f);
    }
};

void BM_PhysicsStepCityWithKites(benchmark::State& state) {
    City city;
    // A fixed run first: the events it delivers are the same on every run of the same code.
    constexpr int kCountedSteps = 600;
    city.enters = city.exits = 0;
    for (int i = 0; i < kCountedSteps; ++i) city.step();
    const long enters = city.enters, exits = city.exits;
    for (auto _ : state) {
        state.PauseTiming();
        city.move();
        state.ResumeTiming();
        city.world->physicsStep(0.02f);
    }
    state.counters["colliders"] = static_cast<double>(city.world->colliderCount());
    state.counters["pairs"] = static_cast<double>(city.world->pairCount());
    state.counters["enters"] = static_cast<double>(enters);
    state.counters["exits"] = static_cast<double>(exits);
}
BENCHMARK(BM_PhysicsStepCityWithKites)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
