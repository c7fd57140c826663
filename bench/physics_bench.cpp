// What one physics step costs with many moving triggers, our pairing against Bullet's own on the same
// workload, and how the cost grows with the work.
//
// Workloads:
//   kites Nx  N x (400 static boxes, the buildings, and 12 kites, each a kinematic body with a line of
//             25 trigger boxes and a tail of 25 trigger capsules that move every step), laid out at
//             the same density over N times the ground: 1000, 4000 and 16000 colliders.
//   real city the colliders of map 1 as the game has them, recorded at every physics step of a stretch
//             of real play (first-run difficulty, the bots attacking, the player's kite relaunched
//             whenever it is lost) and replayed: each collider's shape, layer, body and trigger flag,
//             and per step its pose, its world scale and whether it is in the world.
//
// Each workload is stepped three ways over the same poses, one after the other:
//   ours          PhysicsWorld::physicsStep: pose sync, our trigger pairing (grids and overlap tests),
//                 Bullet's dynamics step, the pair diff and event delivery.
//   Bullet        Bullet's broadphase with ghost-object triggers (BulletPairing.h) testing the pairs on
//                 the ghosts' lists with our exact overlap tests: it must report the same enters,
//                 stays and exits as ours, step by step, or the run fails.
//   Bullet+narrow the same with Bullet's own narrowphase (contact manifolds): its events are counted
//                 beside ours (Bullet rounds box edges by its margin, so grazing touches differ).
// The per-step medians are printed with their share of the 20 ms physics step, the ratio of each
// Bullet way to ours, and the growth of each from 1x to 4x to 16x.
//
// --smoke runs every workload a few steps (a check that everything still builds, runs and agrees);
// --only 1x|4x|16x|city runs one workload, --side ours|bullet|narrow one way (for a profiler; the
// events are not compared then).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/BulletPairing.h"
#include "bench/CityFlight.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr double kStepBudgetUs = 20000;
constexpr int kWarmSteps = 10;

// Hears the trigger events of the collider on its object, as our world delivers them.
struct EventTap : Behaviour {
    bench::StepReport* out = nullptr;
    std::uint64_t self = 0;
    void onTriggerEnter(Collider& other) override { out->events.push_back(bench::pairEvent(self, other.creationOrder(), true)); }
    void onTriggerExit(Collider& other) override { out->events.push_back(bench::pairEvent(self, other.creationOrder(), false)); }
};

// A scene of colliders whose poses are a function of the step number.
class Workload {
public:
    virtual ~Workload() = default;
    virtual void pose(int step) = 0;
    virtual int steps() const = 0;
    virtual std::string name() const = 0;

    // The tap and the list outlive the runtime's teardown.
    bench::StepReport tap;
    std::vector<Collider*> colliders;
    Runtime rt;

protected:
    void listen(GameObject& g, Collider& c) {
        auto& t = g.addComponent<EventTap>();
        t.out = &tap;
        t.self = c.creationOrder();
        colliders.push_back(&c);
    }
};

// ---- the kites workload ------------------------------------------------------------------------

class Kites : public Workload {
public:
    Kites(int scale, int steps) : scale_(scale), steps_(steps) {
        const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(scale))));
        Scene& s = rt.scene();
        for (int i = 0; i < 20 * side; ++i)
            for (int j = 0; j < 20 * side; ++j) {
                GameObject& b = s.create("Building");
                float h = 10 + static_cast<float>((i * 7 + j * 13) % 50);
                b.transform().setPosition({i * 25.0f, h * 0.5f, j * 25.0f});
                auto& c = b.addComponent<BoxCollider>();
                c.setSize({12 + (i % 3) * 3.0f, h, 12 + (j % 4) * 2.0f});
                colliders.push_back(&c);
            }
        for (int k = 0; k < 12 * scale; ++k) {
            GameObject& root = s.create("Kite");
            root.addComponent<Rigidbody>().setIsKinematic(true);
            Kite kite;
            const int across = 4 * side;
            kite.hand = {37.5f + static_cast<float>(k % across) * 125.0f, 1.5f, 37.5f + static_cast<float>(k / across) * 150.0f};
            kite.phase = static_cast<float>(k) * 0.7f;
            for (int i = 0; i < 25; ++i) {
                GameObject& seg = s.create("Seg", &root);
                auto& c = seg.addComponent<BoxCollider>();
                c.setSize({0.1f, 0.1f, 3.2f});
                c.setIsTrigger(true);
                listen(seg, c);
                kite.line.push_back(&seg.transform());
            }
            for (int i = 0; i < 25; ++i) {
                GameObject& seg = s.create("Tail", &root);
                auto& c = seg.addComponent<CapsuleCollider>();
                c.setRadius(0.15f);
                c.setHeight(0.8f);
                c.setAxis(2);
                c.setIsTrigger(true);
                listen(seg, c);
                kite.tail.push_back(&seg.transform());
            }
            kites_.push_back(std::move(kite));
        }
        rt.flushAwake();
    }

    // Lines sag from the hand to a kite circling high above; tails hang below the kite.
    void pose(int step) override {
        const float t = kStep * static_cast<float>(step + 1);
        for (Kite& k : kites_) {
            float a = t * 0.6f + k.phase;
            Vector3 kite = k.hand + Vector3{std::cos(a) * 40, 55 + std::sin(a * 1.7f) * 8, std::sin(a) * 40};
            Vector3 prev = k.hand;
            for (int i = 0; i < 25; ++i) {
                float u = static_cast<float>(i + 1) / 25.0f;
                Vector3 p = Vector3::Lerp(k.hand, kite, u) - Vector3{0, std::sin(u * 3.14159f) * 6, 0};
                k.line[static_cast<std::size_t>(i)]->setPositionAndRotation((p + prev) * 0.5f, Quaternion::LookRotation(p - prev));
                prev = p;
            }
            Vector3 q = kite;
            for (int i = 0; i < 25; ++i) {
                float sway = std::sin(a * 3 + static_cast<float>(i) * 0.4f) * 0.3f;
                Vector3 p = q + Vector3{sway, -0.7f, 0.2f};
                k.tail[static_cast<std::size_t>(i)]->setPositionAndRotation((p + q) * 0.5f, Quaternion::LookRotation(p - q));
                q = p;
            }
        }
    }
    int steps() const override { return steps_; }
    std::string name() const override { return "kites " + std::to_string(scale_) + "x"; }

private:
    struct Kite {
        Vector3 hand;
        float phase;
        std::vector<Transform*> line, tail;
    };
    int scale_, steps_;
    std::vector<Kite> kites_;
};

// ---- the real city, recorded and replayed -------------------------------------------------------

struct Recording {
    enum class Kind { Box, Sphere, Capsule };
    struct Shape {
        Kind kind;
        Vector3 size;
        float radius = 0, height = 0;
        int axis = 1;
        int body = -1;  // index of the body (or controller) it moves with
        bool trigger = false;
        int layer = 0;
    };
    struct Pose {
        Vector3 p;
        Quaternion q;
        Vector3 scale{1, 1, 1};
        bool in = false;
    };
    std::vector<Shape> shapes;
    std::vector<std::vector<Pose>> steps;  // steps[s][i]; a shape first seen later is out before
    int bodies = 0;
    std::vector<std::pair<int, int>> ignoredLayers;
    double botsFlying = 0;  // mean over the recorded frames
    int contests = 0, relaunches = 0;
};

// Runs before the physics world in every step (it is the runtime's first module), so it sees each
// collider as the step does.
class Recorder : public RuntimeModule {
public:
    explicit Recorder(Runtime& rt) : rt_(rt) {}
    bool on = false;
    Recording rec;

    void physicsStep(float) override {
        if (!on) return;
        std::vector<Recording::Pose>& poses = rec.steps.emplace_back(rec.shapes.size());
        for (const auto& o : rt_.scene().objects()) {
            if (o->destroyed()) continue;
            for (const auto& comp : o->components()) {
                auto* c = dynamic_cast<Collider*>(comp.get());
                if (!c) continue;
                const std::size_t i = indexOf(*c);
                if (poses.size() <= i) poses.resize(i + 1);
                Recording::Pose& p = poses[i];
                if (auto* cc = dynamic_cast<CharacterController*>(c)) {
                    p.p = cc->transform().position() + cc->center();
                    p.q = Quaternion::identity();
                    p.in = cc->isActiveAndEnabled() && cc->detectCollisions();
                } else {
                    p.p = c->worldCenter();
                    p.q = c->transform().rotation();
                    p.scale = c->transform().lossyScale();
                    p.in = c->isActiveAndEnabled();
                }
            }
        }
    }

private:
    std::size_t indexOf(Collider& c) {
        auto [it, added] = index_.try_emplace(c.creationOrder(), rec.shapes.size());
        if (!added) return it->second;
        Recording::Shape s;
        s.trigger = c.isTrigger();
        s.layer = c.gameObject().layer();
        if (auto* cc = dynamic_cast<CharacterController*>(&c)) {
            s.kind = Recording::Kind::Capsule;
            s.radius = cc->radius();
            s.height = cc->height();
            s.body = bodyOf(c.creationOrder());
        } else {
            if (auto* b = dynamic_cast<BoxCollider*>(&c)) {
                s.kind = Recording::Kind::Box;
                s.size = b->size();
            } else if (auto* sp = dynamic_cast<SphereCollider*>(&c)) {
                s.kind = Recording::Kind::Sphere;
                s.radius = sp->radius();
            } else {
                auto& cap = static_cast<CapsuleCollider&>(c);
                s.kind = Recording::Kind::Capsule;
                s.radius = cap.radius();
                s.height = cap.height();
                s.axis = cap.axis();
            }
            if (const Rigidbody* rb = c.attachedRigidbody()) s.body = bodyOf(rb->creationOrder());
        }
        rec.shapes.push_back(s);
        return it->second;
    }
    int bodyOf(std::uint64_t order) {
        auto [it, added] = bodies_.try_emplace(order, rec.bodies);
        if (added) ++rec.bodies;
        return it->second;
    }

    Runtime& rt_;
    std::unordered_map<std::uint64_t, std::size_t> index_;
    std::unordered_map<std::uint64_t, int> bodies_;
};

// Plays map 1 and records `steps` physics steps once the bots are up.
Recording recordCity(int steps) {
    bench::Fresh fresh;
    Runtime rt;
    auto& recorder = rt.module<Recorder>();
    bench::Pilot pilot;
    bench::FightCount fight;
    bench::enterFirstCity(rt, pilot, fight, 35);
    const auto controls = bench::cityBotControls(rt.scene());
    const int contests0 = fight.contests(), relaunches0 = pilot.relaunches();
    long frames = 0, flying = 0;
    recorder.on = true;
    while (static_cast<int>(recorder.rec.steps.size()) < steps) {
        pilot.frame(rt.scene());
        rt.tick(bench::kFrame);
        fight.frame(rt.scene());
        ++frames;
        flying += bench::rigsFlying(controls);
    }
    Recording rec = std::move(recorder.rec);
    recorder.on = false;
    rec.botsFlying = static_cast<double>(flying) / static_cast<double>(frames);
    rec.contests = fight.contests() - contests0;
    rec.relaunches = pilot.relaunches() - relaunches0;
    const PhysicsWorld& w = rt.module<PhysicsWorld>();
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            if (!w.layersCollide(a, b)) rec.ignoredLayers.emplace_back(a, b);
    return rec;
}

// The recorded colliders as objects of their own: a body's colliders (a controller's capsule too)
// under one kinematic body, the others static; every pose and scale written in world space.
class Replay : public Workload {
public:
    explicit Replay(const Recording& r) : rec_(r) {
        PhysicsWorld& w = rt.module<PhysicsWorld>();
        for (auto [a, b] : rec_.ignoredLayers) w.ignoreLayerCollision(a, b, true);
        Scene& s = rt.scene();
        std::vector<GameObject*> bodies;
        for (int b = 0; b < rec_.bodies; ++b) {
            GameObject& g = s.create("Body");
            g.addComponent<Rigidbody>().setIsKinematic(true);
            bodies.push_back(&g);
        }
        for (const Recording::Shape& sh : rec_.shapes) {
            GameObject& g = s.create("Collider", sh.body >= 0 ? bodies[static_cast<std::size_t>(sh.body)] : nullptr);
            g.setLayer(sh.layer);
            g.setActive(false);
            Collider* c = nullptr;
            switch (sh.kind) {
                case Recording::Kind::Box: {
                    auto& b = g.addComponent<BoxCollider>();
                    b.setSize(sh.size);
                    c = &b;
                    break;
                }
                case Recording::Kind::Sphere: {
                    auto& sp = g.addComponent<SphereCollider>();
                    sp.setRadius(sh.radius);
                    c = &sp;
                    break;
                }
                case Recording::Kind::Capsule: {
                    auto& cap = g.addComponent<CapsuleCollider>();
                    cap.setRadius(sh.radius);
                    cap.setHeight(sh.height);
                    cap.setAxis(sh.axis);
                    c = &cap;
                    break;
                }
            }
            c->setIsTrigger(sh.trigger);
            listen(g, *c);
            objects_.push_back(&g);
        }
        last_.assign(rec_.shapes.size(), Recording::Pose{});
        pose(0);
        rt.flushAwake();
    }

    void pose(int step) override {
        static const Recording::Pose out{};
        const auto& poses = rec_.steps[static_cast<std::size_t>(step)];
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            const Recording::Pose& p = i < poses.size() ? poses[i] : out;
            GameObject& g = *objects_[i];
            Recording::Pose& was = last_[i];
            if (p.in) {
                Transform& t = g.transform();
                if (!physics::same(p.p, was.p) || p.q.x != was.q.x || p.q.y != was.q.y || p.q.z != was.q.z || p.q.w != was.q.w) t.setPositionAndRotation(p.p, p.q);
                if (!physics::same(p.scale, was.scale)) t.setLocalScale(p.scale);
                was = p;
            }
            if (p.in != g.activeSelf()) g.setActive(p.in);
        }
    }
    int steps() const override { return static_cast<int>(rec_.steps.size()); }
    std::string name() const override { return "real city"; }

    double meanInWorld() const {
        long n = 0;
        for (const auto& poses : rec_.steps)
            for (const auto& p : poses) n += p.in;
        return static_cast<double>(n) / static_cast<double>(rec_.steps.size());
    }

private:
    const Recording& rec_;
    std::vector<GameObject*> objects_;
    std::vector<Recording::Pose> last_;
};

// ---- stepping and timing ------------------------------------------------------------------------

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Side {
    std::vector<double> us;
    std::vector<bench::StepReport> reports;  // of the timed steps
    long enters = 0, stays = 0, exits = 0;
    double pairs = 0;  // mean touching pairs
    double med() const { return median(us); }
};

// Steps the workload from step 0 with `step`, timing and keeping the reports after the warm-up.
template <class StepFn>
Side run(Workload& w, StepFn&& step) {
    Side side;
    const int n = w.steps();
    side.us.reserve(static_cast<std::size_t>(n));
    for (int s = 0; s < n; ++s) {
        w.pose(s);
        bench::StepReport r;
        const auto t0 = std::chrono::steady_clock::now();
        const std::size_t pairs = step(r);
        const auto t1 = std::chrono::steady_clock::now();
        if (s < kWarmSteps) continue;
        r.normalise();
        side.us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        side.enters += r.enters();
        side.exits += r.exits();
        side.stays += r.stays;
        side.pairs += static_cast<double>(pairs);
        side.reports.push_back(std::move(r));
    }
    if (!side.reports.empty()) side.pairs /= static_cast<double>(side.reports.size());
    return side;
}

struct Row {
    std::string name;
    double colliders = 0;
    int steps = 0;
    Side ours, bullet, narrow;
    long narrowDiffering = 0;  // events of one side the other has not, summed over the steps
    bool agree = true;
};

long differing(const bench::StepReport& a, const bench::StepReport& b) {
    std::vector<bench::PairEvent> d;
    std::set_symmetric_difference(a.events.begin(), a.events.end(), b.events.begin(), b.events.end(), std::back_inserter(d));
    return static_cast<long>(d.size());
}

// Which ways to step (all three unless one is asked for, for a profiler).
bool gOurs = true, gBullet = true, gNarrow = true;

Row measure(Workload& w, double colliders) {
    Row row;
    row.name = w.name();
    row.colliders = colliders;
    PhysicsWorld& world = w.rt.module<PhysicsWorld>();
    if (gOurs) row.ours = run(w, [&](bench::StepReport& r) {
        w.tap.events.clear();
        world.physicsStep(kStep);
        r.events.swap(w.tap.events);
        r.normalise();
        r.stays = static_cast<long>(world.pairCount()) - r.enters();
        return world.pairCount();
    });
    auto onBullet = [&](bench::BulletPairing::Narrowphase n) {
        bench::BulletPairing mirror(world, n);
        for (Collider* c : w.colliders) mirror.add(*c);
        return run(w, [&](bench::StepReport& r) {
            mirror.step(r);
            return mirror.pairCount();
        });
    };
    if (gBullet) row.bullet = onBullet(bench::BulletPairing::Narrowphase::OurTests);
    if (gNarrow) row.narrow = onBullet(bench::BulletPairing::Narrowphase::Bullets);
    row.steps = static_cast<int>(row.ours.reports.size());
    if (!gOurs || !gBullet || !gNarrow) return row;
    for (std::size_t s = 0; s < row.ours.reports.size(); ++s) {
        const bench::StepReport& a = row.ours.reports[s];
        const bench::StepReport& b = row.bullet.reports[s];
        if (a.events != b.events || a.stays != b.stays) {
            if (row.agree) {
                std::printf("%s: step %zu: ours %zu events, %ld staying; Bullet %zu events, %ld staying\n", row.name.c_str(),
                            s + kWarmSteps, a.events.size(), a.stays, b.events.size(), b.stays);
                std::vector<bench::PairEvent> d;
                std::set_symmetric_difference(a.events.begin(), a.events.end(), b.events.begin(), b.events.end(),
                                              std::back_inserter(d));
                for (const auto& e : d)
                    std::printf("  %s %llu-%llu only on one side\n", e.enter ? "enter" : "exit",
                                static_cast<unsigned long long>(e.a), static_cast<unsigned long long>(e.b));
            }
            row.agree = false;
        }
        row.narrowDiffering += differing(a, row.narrow.reports[s]);
    }
    return row;
}

void print(const std::vector<Row>& rows) {
    auto share = [](double us) { return 100 * us / kStepBudgetUs; };
    std::printf("\nOne physics step, median over the steps (share of the 20 ms step of 50 Hz physics):\n");
    std::printf("%-11s %9s %6s %6s | %9s %7s | %9s %7s %6s | %9s %7s %6s\n", "workload", "colliders", "steps", "pairs",
                "ours us", "share", "Bullet us", "share", "x ours", "+narrow", "share", "x ours");
    for (const Row& r : rows)
        std::printf("%-11s %9.0f %6d %6.0f | %9.1f %6.2f%% | %9.1f %6.2f%% %6.2f | %9.1f %6.2f%% %6.2f\n", r.name.c_str(),
                    r.colliders, r.steps, r.ours.pairs, r.ours.med(), share(r.ours.med()), r.bullet.med(),
                    share(r.bullet.med()), r.bullet.med() / r.ours.med(), r.narrow.med(), share(r.narrow.med()),
                    r.narrow.med() / r.ours.med());
    std::printf("\nEvents over the timed steps (enters / stays / exits):\n");
    for (const Row& r : rows)
        std::printf("%-11s ours %ld / %ld / %ld, Bullet %s; Bullet+narrow %ld / %ld / %ld (%ld events differ from ours)\n",
                    r.name.c_str(), r.ours.enters, r.ours.stays, r.ours.exits, r.agree ? "the same" : "DIFFERENT",
                    r.narrow.enters, r.narrow.stays, r.narrow.exits, r.narrowDiffering);
    // Growth between the kites rows, which differ by 4x in colliders.
    std::vector<const Row*> kites;
    for (const Row& r : rows)
        if (r.name.rfind("kites", 0) == 0) kites.push_back(&r);
    if (kites.size() > 1) {
        std::printf("\nGrowth of the step per 4x colliders (4.00 is linear):\n");
        for (std::size_t i = 1; i < kites.size(); ++i)
            std::printf("%s -> %s: ours x%.2f, Bullet x%.2f, Bullet+narrow x%.2f\n", kites[i - 1]->name.c_str(),
                        kites[i]->name.c_str(), kites[i]->ours.med() / kites[i - 1]->ours.med(),
                        kites[i]->bullet.med() / kites[i - 1]->bullet.med(), kites[i]->narrow.med() / kites[i - 1]->narrow.med());
    }
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchArgs args;
    if (!bench::parseArgs(argc, argv, "physics_bench [--smoke] [--only 1x|4x|16x|city] [--side ours|bullet|narrow]", true,
                          args))
        return 2;
    const bool smoke = args.smoke;
    const std::string& only = args.only;
    if (!args.side.empty()) {
        gOurs = args.side == "ours";
        gBullet = args.side == "bullet";
        gNarrow = args.side == "narrow";
    }
    const int steps = kWarmSteps + (smoke ? 20 : 600);
    std::vector<Row> rows;
    for (int scale : {1, 4, 16}) {
        if (!only.empty() && only != std::to_string(scale) + "x") continue;
        Kites w(scale, steps);
        rows.push_back(measure(w, static_cast<double>(w.colliders.size())));
    }
    if (only.empty() || only == "city") {
        const Recording rec = recordCity(steps);
        Replay w(rec);
        rows.push_back(measure(w, w.meanInWorld()));
        std::printf("real city: map 1 at difficulty 3, %zu colliders seen, %d bodies; during the recorded %zu steps %.1f "
                    "bots flying on average, %d contests, %d relaunches\n",
                    rec.shapes.size(), rec.bodies, rec.steps.size(), rec.botsFlying, rec.contests, rec.relaunches);
    }
    print(rows);
    for (const Row& r : rows)
        if (!r.agree) {
            std::printf("\nFAILED: ours and Bullet's pairing reported different events (%s)\n", r.name.c_str());
            return 1;
        }
    return 0;
}
