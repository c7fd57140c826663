#include <cmath>

#include "UiTestSupport.h"

namespace uitest {
namespace {

using RectTests = UiTest;

TEST_F(RectTests, AnchoredAndLocalPositionForAnchorSetups) {
    // Parent 400 x 200; the child's local position is its pivot relative to the parent's pivot.
    struct Case {
        const char* what;
        Vector2 parentPivot, anchorMin, anchorMax, pivot, anchored;
        Vector2 local;
    };
    const Case cases[] = {
        {"centre anchors, centre parent: equal", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {30, -20}},
        {"bottom-left anchors", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 20}, {-190, -80}},
        {"top-right anchors", {0.5f, 0.5f}, {1, 1}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {210, 120}},
        {"horizontal anchors at 0.25", {0.5f, 0.5f}, {0.25f, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, 0}},
        {"stretched, corner pivot", {0.5f, 0.5f}, {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-195, -95}},
        {"stretched, centre pivot", {0.5f, 0.5f}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 5}, {5, 5}},
        {"centre anchors, corner-pivoted parent", {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {230, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform& parent = area("P", {0, 0}, {400, 200});
        parent.setPivot(c.parentPivot);
        RectTransform& child = area("C", {0, 0}, {50, 50}, &parent.gameObject());
        child.setAnchors(c.anchorMin, c.anchorMax);
        child.setPivot(c.pivot);
        child.setAnchoredPosition(c.anchored);
        Vector3 lp = child.localPosition();
        EXPECT_FLOAT_EQ(lp.x, c.local.x);
        EXPECT_FLOAT_EQ(lp.y, c.local.y);
        // Writing the local position back gives the same anchored position.
        child.setAnchoredPosition({999, 999});
        child.setLocalPosition(Vector3{c.local.x, c.local.y, 3});
        EXPECT_NEAR(child.anchoredPosition().x, c.anchored.x, 1e-4);
        EXPECT_NEAR(child.anchoredPosition().y, c.anchored.y, 1e-4);
        EXPECT_EQ(child.localPosition().z, 3);
    }
}

TEST_F(RectTests, StretchedSizeFollowsParentAndSetSizeAdjustsDelta) {
    RectTransform& parent = area("P", {0, 0}, {400, 200});
    RectTransform& child = area("C", {0, 0}, {-20, -10}, &parent.gameObject());
    child.setAnchors({0, 0}, {1, 1});
    EXPECT_EQ(child.rect().size(), (Vector2{380, 190}));
    child.setSize({100, 50});
    EXPECT_EQ(child.sizeDelta(), (Vector2{-300, -150}));
    EXPECT_EQ(child.size(), (Vector2{100, 50}));
}

// A corner-anchored stick container, as the HUD places it, seen at two window sizes.
TEST_F(RectTests, ScreenPointToLocalAtTwoWindowSizes) {
    struct Case {
        int w, h;
        float scale;  // pixels per canvas unit
    };
    for (Case c : {Case{1280, 720, 1.0f}, Case{1920, 1080, 1.5f}}) {
        SCOPED_TRACE(c.h);
        Screen::setWindowSize(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        EXPECT_EQ(canvas->size(), (Vector2{1280, 720}));
        RectTransform& box = area("Stick", {180, 190}, {200, 200}, nullptr, {0, 0});
        // Its pivot is (180, 190) canvas units from the bottom-left corner.
        EXPECT_EQ(at(box), (Vector2{180 * c.scale, 190 * c.scale}));

        Vector2 local;
        ASSERT_TRUE(RectTransform::screenPointToLocalPointInRectangle(box, {(180 + 40) * c.scale, 190 * c.scale}, local));
        EXPECT_NEAR(local.x, 40, 1e-3);
        EXPECT_NEAR(local.y, 0, 1e-3);
        // Under a scaled, rotated parent the local point is in the rectangle's own units.
        RectTransform& knob = area("Knob", {0, 0}, {50, 50}, &box.gameObject());
        box.setLocalScale({2, 2, 0});
        box.setLocalRotationZ(90);
        ASSERT_TRUE(RectTransform::screenPointToLocalPointInRectangle(knob, {180 * c.scale, (190 + 40) * c.scale}, local));
        EXPECT_NEAR(local.x, 20, 1e-3);
        EXPECT_NEAR(local.y, 0, 1e-3);
        EXPECT_FALSE(RectTransform::rectangleContainsScreenPoint(knob, {180 * c.scale, (190 + 60) * c.scale}));
        EXPECT_TRUE(RectTransform::rectangleContainsScreenPoint(knob, {180 * c.scale, (190 + 40) * c.scale}));

        // A world-position write puts the pivot under a pixel (the stick's press step).
        box.setLocalScale({1, 1, 0});
        box.setLocalRotationZ(0);
        box.setWorldPosition({330 * c.scale / 1.5f, 285 * c.scale / 1.5f, 0});
        EXPECT_NEAR(box.anchoredPosition().x, 330 / 1.5f, 1e-3);
        EXPECT_NEAR(box.anchoredPosition().y, 285 / 1.5f, 1e-3);
        box.gameObject().setActive(false);
        knob.gameObject().setActive(false);
    }
}

TEST_F(RectTests, ScreenRectOfTheCanvasFillsTheWindow) {
    Screen::setWindowSize(1920, 1080);
    EXPECT_EQ(canvas->rectTransform().screenRect(), (Rect{0, 0, 1920, 1080}));
    RectTransform& full = area("Full", {0, 0}, {0, 0});
    full.setAnchors({0, 0}, {1, 1});
    EXPECT_EQ(full.screenRect(), (Rect{0, 0, 1920, 1080}));
    Screen::setWindowSize(0, 500);  // refused: a minimised window must not collapse the canvas
}

TEST_F(RectTests, ZeroZScaleKeepsMathsFiniteAndScaleReadsBackExactly) {
    RectTransform& button = area("Btn", {100, 50}, {120, 60});
    button.setLocalScale({0.9f, 0.9f, 0});
    EXPECT_TRUE(button.localScale().x == 0.9f);
    EXPECT_EQ(button.localScale().z, 0.0f);
    RectTransform& label = area("Label", {10, 0}, {40, 20}, &button.gameObject());

    Vector2 corners[4];
    label.worldCorners(corners);
    for (Vector2 c : corners) EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
    Vector2 local;
    ASSERT_TRUE(RectTransform::screenPointToLocalPointInRectangle(label, at(label) + Vector2{9, 0}, local));
    EXPECT_NEAR(local.x, 10, 1e-3);
    EXPECT_EQ(UiModule::get().raycast(at(label)), label.graphic());

    // A flat x or y scale is a genuinely collapsed rectangle: no conversion, no NaN, no hit.
    button.setLocalScale({0, 1, 1});
    local = {7, 7};
    EXPECT_FALSE(RectTransform::screenPointToLocalPointInRectangle(label, {640, 360}, local));
    EXPECT_EQ(local, (Vector2{7, 7}));
    EXPECT_NE(UiModule::get().raycast(at(button)), label.graphic());
    Vector3 wp = label.worldPosition();
    EXPECT_TRUE(std::isfinite(wp.x) && std::isfinite(wp.y));
}

TEST_F(RectTests, ZRotationReadsBackWrapped) {
    RectTransform& r = area("Clock", {0, 0}, {10, 10});
    struct Case {
        float set, read;
    };
    for (Case c : {Case{0, 0}, Case{180, 180}, Case{-90, 270}, Case{720, 0}, Case{-360.5f, 359.5f}}) {
        r.setLocalEulerAngles({0, 0, c.set});
        EXPECT_NEAR(r.localEulerAngles().z, c.read, 1e-3) << c.set;
    }
    r.setLocalRotationZ(350);
    r.rotateZ(20);
    EXPECT_NEAR(r.localRotationZ(), 10, 1e-3);
    r.setLocalRotation(Quaternion::Euler(0, 0, 180));
    EXPECT_NEAR(r.localEulerAngles().z, 180, 1e-3);
}

// The game hides HUD pieces by turning their objects edge-on about x or y: seen straight on, a turn
// shortens the rectangle by the angle's cosine, and at 90 degrees nothing is left to draw or press.
TEST_F(RectTests, TurningAboutXOrYShortensTheRectangleAndEdgeOnHidesIt) {
    RectTransform& button = area("Btn", {100, 50}, {120, 60});
    RectTransform& label = area("Label", {0, 0}, {40, 20}, &button.gameObject());
    const Rect flat = button.screenRect();
    const Vector2 middle = at(button);
    struct Case {
        const char* what;
        Vector3 euler;
        float widthShare, heightShare;
        bool hidden;
    };
    const Case cases[] = {
        {"not turned", {0, 0, 0}, 1, 1, false},
        {"60 about y", {0, 60, 0}, 0.5f, 1, false},
        {"60 about x", {60, 0, 0}, 1, 0.5f, false},
        {"edge-on about y", {0, 90, 0}, 0, 1, true},
        {"edge-on about x", {90, 0, 0}, 1, 0, true},
        {"a half turn about y shows the back", {0, 180, 0}, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button.gameObject().transform().setLocalEulerAngles(c.euler);
        const Rect r = button.screenRect();
        EXPECT_NEAR(r.width, flat.width * c.widthShare, 0.01f);
        EXPECT_NEAR(r.height, flat.height * c.heightShare, 0.01f);
        EXPECT_NEAR(r.center().x, flat.center().x, 0.01f) << "turned about its pivot";
        EXPECT_EQ(button.localToScreen().flattens(button.rect()), c.hidden);
        // Its child goes with it; nothing of either can be pressed when edge-on.
        EXPECT_EQ(label.localToScreen().flattens(label.rect()), c.hidden);
        EXPECT_EQ(UiModule::get().raycast(middle) == nullptr, c.hidden);
        EXPECT_EQ(RectTransform::rectangleContainsScreenPoint(button, middle), !c.hidden);
    }
    // A turn about z through the Transform rotates like the rectangle's own rotation.
    button.gameObject().transform().setLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(button.screenRect().width, flat.height, 0.01f);
    button.gameObject().transform().setLocalRotation(Quaternion::identity());
    EXPECT_EQ(button.screenRect(), flat);
    // A label with an empty rectangle is not flat: its text overflows it.
    RectTransform& empty = area("Empty", {0, 0}, {0, 0});
    EXPECT_FALSE(empty.localToScreen().flattens(empty.rect()));
}

}  // namespace
}  // namespace uitest
