#include <gtest/gtest.h>

#include "TestWorld.h"

using namespace engine;

namespace {
void expectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
float rotDiff(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }
}  // namespace

TEST(Transforms, NonUniformScaledParentStretchesChildren) {
    TestWorld w;
    auto& root = w.create("linT");
    root.transform().setPosition({10, 40, 5});
    root.transform().setLocalScale({1, 1, 180});
    auto& pt = w.create("p", &root);
    pt.transform().setLocalPosition({0, 0, 0.5f});
    expectNear(pt.transform().position(), {10, 40, 95});
    root.transform().setRotation(Quaternion::Euler(0, 90, 0));
    expectNear(pt.transform().position(), {100, 40, 5}, 1e-3f);
    // World rotation ignores the scale; writing it back under the scaled parent keeps local = inv(parent) * q.
    Quaternion q = Quaternion::Euler(10, 20, 30);
    pt.transform().setRotation(q);
    EXPECT_LT(rotDiff(pt.transform().rotation(), q), 1e-2f);
    // A scale that was set reads back bit-exact.
    Vector3 s{0.3f, 1.7f, 0.1f};
    pt.transform().setLocalScale(s);
    EXPECT_EQ(pt.transform().localScale().x, s.x);
    EXPECT_EQ(pt.transform().localScale().y, s.y);
    EXPECT_EQ(pt.transform().localScale().z, s.z);
}

TEST(Transforms, SetParentKeepsWorldPoseOrLocalPose) {
    TestWorld w;
    auto& a = w.create("A");
    a.transform().setPosition({5, 0, 0});
    a.transform().setRotation(Quaternion::Euler(0, 90, 0));
    auto& b = w.create("B");
    b.transform().setPosition({5, 0, 10});
    b.transform().setParent(&a.transform());
    expectNear(b.transform().position(), {5, 0, 10});
    expectNear(b.transform().localPosition(), {-10, 0, 0}, 1e-3f);
    b.transform().setParent(nullptr);
    expectNear(b.transform().position(), {5, 0, 10}, 1e-3f);
    b.transform().setParent(&a.transform(), false);
    b.transform().setLocalPosition({});
    b.transform().setLocalRotation(Quaternion::identity());
    expectNear(b.transform().position(), {5, 0, 0});
    EXPECT_EQ(b.transform().parent(), &a.transform());
    EXPECT_EQ(a.transform().find("B"), &b.transform());
    EXPECT_EQ(w.scene().find("A/B"), &b);
    EXPECT_EQ(w.scene().find("A/C"), nullptr);
    // No cycles.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST(Transforms, RotateAndTranslateInOwnFrame) {
    TestWorld w;
    auto& g = w.create("G");
    auto& t = g.transform();
    t.setLocalEulerAngles({0, 90, 0});
    t.translate({0, 0, 2});  // along own forward = world +x
    expectNear(t.position(), {2, 0, 0});
    t.rotate({-90, 0, 0});  // own pitch up: forward now world up
    expectNear(t.forward(), {0, 1, 0});
    // q = q * Euler(e) composes in the own frame.
    Quaternion before = t.localRotation();
    t.rotate({0, 0, 30});
    EXPECT_LT(rotDiff(t.localRotation(), before * Quaternion::Euler(0, 0, 30)), 1e-3f);
    // A child follows a world move of its parent, and its change stamp moves.
    auto& c = w.create("C", &g);
    auto stamp = c.transform().changeStamp();
    c.transform().position();
    t.setPosition({0, 0, 0});
    EXPECT_NE(c.transform().changeStamp(), stamp);
}

TEST(Transforms, EulerReadBackIsCanonical) {
    TestWorld w;
    auto& t = w.create("G").transform();
    t.setLocalEulerAngles({340, 30, 200});
    Vector3 e = t.localEulerAngles();
    EXPECT_NEAR(e.x, 340, 1e-3);
    EXPECT_NEAR(e.y, 30, 1e-3);
    EXPECT_NEAR(e.z, 200, 1e-3);
    t.setLocalEulerAngles({100, 0, 0});  // past the zenith: read back with x in [270, 360) or [0, 90]
    e = t.localEulerAngles();
    EXPECT_NEAR(e.x, 80, 1e-3);
    EXPECT_NEAR(e.y, 180, 1e-3);
    EXPECT_NEAR(e.z, 180, 1e-3);
}
