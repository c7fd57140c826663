/*
 * Tests rigid body motion, scene queries, layer filtering and the primitive overlap functions. The
 * world tests share one order: create objects and colliders, call awake(), advance the TestWorld,
 * then read the transforms, bodies or event log. Poses written to a transform reach the simulation
 * at the next step, which several tests rely on. The overlap table at the end needs no world and
 * calls the shape functions directly.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {
// The parameter is the height of the surface; the box is 1 thick, so its centre sits half a unit
// lower, at 19.5 for a top of 20.
GameObject& ground(TestWorld& w, float top = 20) {
    auto& g = w.create("Ground");
    g.transform().setPosition({0, top - 0.5f, 0});
    addBox(g, {40, 1, 40});
    return g;
}
}  // namespace

TEST(PhysicsDynamics, BoxDroppedFrom33_4RestsOnTheGround) {
    TestWorld w;
    std::vector<std::string> log;
    ground(w);
    auto& car = w.create("Car");
    car.transform().setPosition({0, 33.4f, 0});
    car.transform().setRotation(Quaternion::Euler(0, 30, 0));
    car.addComponent<Rigidbody>();
    addBox(car, {2, 1, 4});
    car.addComponent<EventLog>(&log);
    w.awake();
    // The underside falls 12.9 units, about 1.6 s at 9.81, which leaves over two seconds to
    // settle.
    w.seconds(4);
    auto* rb = car.getComponent<Rigidbody>();
    // The surface at 20 plus half the box's height of 1.
    EXPECT_NEAR(car.transform().position().y, 20.5f, 0.05f);
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    EXPECT_NEAR(car.transform().eulerAngles().y, 30, 0.5f);
    // One hit and no unhit: the resting contact must not break and start again while the box
    // settles.
    EXPECT_EQ(count(log, "Car hit Ground"), 1);
    EXPECT_EQ(count(log, "Car unhit Ground"), 0);
}

TEST(PhysicsDynamics, ConstraintsGravityAndDrag) {
    TestWorld w;
    ground(w, 0);
    // The body reference is handed out after another component is added, so it relies on
    // components staying at their address.
    auto body = [&](const char* name, Vector3 at) -> Rigidbody& {
        auto& g = w.create(name);
        g.transform().setPosition(at);
        auto& rb = g.addComponent<Rigidbody>();
        g.addComponent<SphereCollider>();
        return rb;
    };
    auto& frozen = body("Frozen", {0, 10, 0});
    frozen.setConstraints(RigidbodyConstraints::FreezeAll);
    auto& drifting = body("Drift", {5, 10, 0});
    drifting.setUseGravity(false);
    drifting.setVelocity({1, 0, 0});
    auto& damped = body("Damped", {-5, 10, 0});
    damped.setUseGravity(false);
    damped.setDrag(1);
    damped.setVelocity({0, 0, 2});
    // Gravity stays on for this body, so only the Y constraint holds it at 10 while z runs free.
    auto& yOnly = body("Rail", {10, 10, 0});
    yOnly.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    yOnly.setVelocity({0, 0, 1});
    w.awake();
    w.seconds(1, 0.02f);
    EXPECT_EQ(frozen.transform().position(), (Vector3{0, 10, 0}));
    EXPECT_NEAR(drifting.transform().position().x, 6, 0.02f);
    EXPECT_NEAR(drifting.transform().position().y, 10, 1e-4f);
    // Drag 1 for one second scales the speed by e^-1, so 2 becomes about 0.736. The tolerance
    // leaves room for stepping: 0.98 to the power of 50 gives 0.728.
    EXPECT_NEAR(damped.velocity().z, 2 * std::exp(-1.0f), 0.02f);
    EXPECT_NEAR(yOnly.transform().position().y, 10, 1e-4f);
    EXPECT_NEAR(yOnly.transform().position().z, 1, 0.02f);
}

TEST(PhysicsDynamics, WrittenPoseTeleportsAndMovePositionKeepsVelocity) {
    TestWorld w;
    auto& g = w.create("Bike");
    auto& rb = g.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    addBox(g, {1, 1, 1});
    w.awake();
    rb.setVelocity({0, 0, 1});
    w.steps(1);
    // The write moves the body but must not clear its velocity: from z = 0 one more step at 1
    // unit/s adds 0.02.
    g.transform().setPosition({100, 5, 0});
    w.steps(1);
    EXPECT_NEAR(g.transform().position().x, 100, 1e-4f);
    EXPECT_NEAR(g.transform().position().z, 0.02f, 1e-4f);
    rb.movePosition({50, 5, 0});
    w.steps(1);
    EXPECT_NEAR(g.transform().position().x, 50, 1e-4f);
    EXPECT_NEAR(rb.velocity().z, 1, 1e-4f);
}

// A body moved by its own pose plus a step (the vehicles' move) keeps a teleport written to its
// transform just before: its position and rotation read the written pose until the step takes it.
TEST(PhysicsDynamics, PoseReadsTheWrittenTransformUntilTheStep) {
    TestWorld w;
    auto& g = w.create("Car");
    auto& rb = g.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    addBox(g, {1, 1, 1});
    w.awake();
    w.steps(1);
    g.transform().setPositionAndRotation({200, 5, 0}, Quaternion::Euler(0, 90, 0));
    // Read before any step runs, so the values have to come from the transform rather than from
    // the last simulated pose.
    EXPECT_EQ(rb.position(), (Vector3{200, 5, 0}));
    EXPECT_NEAR(Quaternion::Angle(rb.rotation(), Quaternion::Euler(0, 90, 0)), 0, 0.01f);
    // A yaw of 90 turns forward into +x, so the target is 200 + 1 = 201. If position() and
    // rotation() still gave the old pose, the target would be (0, 0, 1) and the teleport would be
    // lost.
    rb.movePosition(rb.position() + rb.rotation() * Vector3{0, 0, 1});
    w.steps(1);
    EXPECT_NEAR(g.transform().position().x, 201, 1e-3f);
    EXPECT_NEAR(rb.position().x, 201, 1e-3f);
}

TEST(PhysicsDynamics, BoxOnTheEdgeTipsOver) {
    TestWorld w;
    ground(w, 0);
    auto& ledge = w.create("Ledge");
    ledge.transform().setPosition({0, 1, 0});
    addBox(ledge, {2, 2, 2});
    auto& box = w.create("Box");
    // The ledge ends at x = 1 with its top at y = 2, so the box starts flush on it with only 0.2
    // of its width supported.
    box.transform().setPosition({1.3f, 2.5f, 0});  // its centre hangs over the side
    box.addComponent<Rigidbody>();
    addBox(box, {1, 1, 1});
    w.awake();
    w.seconds(3);
    EXPECT_LT(box.transform().position().y, 1.0f);
    // The turn shows that the box tipped instead of just dropping down the side.
    EXPECT_GT(Quaternion::Angle(box.transform().rotation(), Quaternion::identity()), 10);
}

TEST(PhysicsQueries, RaycastLayersAndOverlapSphere) {
    TestWorld w;
    auto& wall = w.create("Wall");
    wall.transform().setPosition({0, 0, 5});
    addBox(wall, {4, 4, 1});
    auto& zone = w.create("Zone");
    zone.transform().setPosition({0, 0, 2});
    addBox(zone, {4, 4, 1}, true);
    auto& far = w.create("Far");
    far.setLayer(3);
    far.transform().setPosition({0, 0, 10});
    addBox(far, {4, 4, 1});
    w.awake();
    RaycastHit hit;
    // The zone's face at z = 1.5 is nearer, but triggers are skipped unless asked for, so the
    // wall's face at 4.5 is hit. The last argument of the second cast lets the zone in.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &wall);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit, Physics::AllLayers, true));
    EXPECT_EQ(&hit.collider->gameObject(), &zone);
    // The mask has one bit per layer, so 1u << 3 selects the far box's layer alone.
    ASSERT_TRUE(Physics::raycast({0, 0, 7}, {0, 0, 1}, 100, hit, 1u << 3));
    EXPECT_EQ(&hit.collider->gameObject(), &far);
    // The wall begins at 4.5, beyond the ray's length of 4.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 4, hit));
    std::vector<Collider*> found;
    // The sphere spans z = 2.3 to 4.7, reaching the zone's back at 2.5 and the wall's front at
    // 4.5. Unlike the raycast, this call counts the trigger without being asked.
    EXPECT_EQ(Physics::overlapSphere({0, 0, 3.5f}, 1.2f, found), 2);
    EXPECT_EQ(&found[0]->gameObject(), &wall);
    EXPECT_EQ(Physics::overlapSphere({0, 0, 3.5f}, 1.2f, found, 1u << 3), 0);
}

TEST(PhysicsQueries, LayerMatrixSilencesPairs) {
    TestWorld w;
    std::vector<std::string> log;
    // The matrix is set through static Physics calls, not through w, so the pair is switched back
    // on further down.
    Physics::ignoreLayerCollision(2, 5);
    auto& zone = w.create("Zone");
    zone.setLayer(5);
    addBox(zone, {2, 2, 2}, true);
    zone.addComponent<EventLog>(&log);
    auto& probe = w.create("Probe");
    probe.setLayer(2);
    // The body is what lets the trigger pair report at all; without it the empty log would prove
    // nothing about layers.
    addKinematic(probe);
    addBox(probe, {1, 1, 1});
    w.awake();
    w.steps(2);
    EXPECT_TRUE(log.empty());
    // Nothing moves from here on: the boxes already overlap, and the next step alone has to bring
    // the enter.
    Physics::ignoreLayerCollision(2, 5, false);
    w.steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"Zone enter Probe"});
}

#include "engine/physics/Overlap.h"

// Our own trigger overlap tests, at and just past touching.
TEST(PhysicsOverlap, PrimitiveTable) {
    using namespace engine::overlap;
    // h holds half sizes, so {1, 1, 1} is a box 2 wide, and the axes are the world axes turned by
    // q.
    auto box = [](Vector3 c, Quaternion q, Vector3 h) {
        return Box{c, {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()}, h};
    };
    const Quaternion id = Quaternion::identity();
    const Quaternion y45 = Quaternion::Euler(0, 45, 0);
    struct BB {
        Box a, b;
        bool hit;
    };
    // Turned by 45 degrees, a box reaches sqrt(2) = 1.414 along x. At 2.3 its corner is at 0.886,
    // inside the other's face at 1; at 2.5 it is at 1.086, outside.
    const BB boxes[] = {
        {box({0, 0, 0}, id, {1, 1, 1}), box({2, 0, 0}, id, {1, 1, 1}), true},        // faces touch
        {box({0, 0, 0}, id, {1, 1, 1}), box({2.01f, 0, 0}, id, {1, 1, 1}), false},
        {box({0, 0, 0}, id, {1, 1, 1}), box({2.3f, 0, 0}, y45, {1, 1, 1}), true},     // corner in
        {box({0, 0, 0}, id, {1, 1, 1}), box({2.5f, 0, 0}, y45, {1, 1, 1}), false},
        // Crossed edges (along z below, along x above) meet at height 2*sqrt(2): only their cross
        // product axis separates them just past it.
        {box({0, 0, 0}, Quaternion::Euler(0, 0, 45), {1, 1, 1}), box({0, 2.9f, 0}, Quaternion::Euler(45, 0, 0), {1, 1, 1}), false},
        {box({0, 0, 0}, Quaternion::Euler(0, 0, 45), {1, 1, 1}), box({0, 2.75f, 0}, Quaternion::Euler(45, 0, 0), {1, 1, 1}), true},
    };
    for (const BB& r : boxes) EXPECT_EQ(boxBox(r.a, r.b), r.hit) << (&r - boxes);
    struct BC {
        Capsule c;
        bool hit;
    };
    const Box unit = box({0, 0, 0}, id, {1, 1, 1});
    // Equal end points make the capsule a sphere. In the last row the sphere's centre is 2 from
    // the face, exactly its radius, and touching counts as a hit.
    const BC caps[] = {
        {{{-5, 1.5f, 0}, {5, 1.5f, 0}, 0.5f}, true},    // long capsule grazing the top face
        {{{-5, 1.51f, 0}, {5, 1.51f, 0}, 0.5f}, false},
        {{{1.3f, 1.3f, -5}, {1.3f, 1.3f, 5}, 0.43f}, true},  // along an edge: sqrt(0.18) = 0.424
        {{{1.3f, 1.3f, -5}, {1.3f, 1.3f, 5}, 0.42f}, false},
        {{{0, 0, 0}, {0, 0, 0}, 0.1f}, true},             // a sphere inside
        {{{3, 0, 0}, {3, 0, 0}, 2.0f}, true},
    };
    for (const BC& r : caps) EXPECT_EQ(boxCapsule(unit, r.c), r.hit) << (&r - caps);
    // The axes are closest at (0, 1, 0) and (1, 1, 0), a distance of 1 that equals the two radii
    // together; 0.01 more separates them.
    EXPECT_TRUE(capsuleCapsule({{0, 0, 0}, {0, 2, 0}, 0.5f}, {{1, 1, -1}, {1, 1, 1}, 0.5f}));
    EXPECT_FALSE(capsuleCapsule({{0, 0, 0}, {0, 2, 0}, 0.5f}, {{1.01f, 1, -1}, {1.01f, 1, 1}, 0.5f}));
}
