/*
 * Checks the state and arithmetic of the rendering layer, not drawn pixels: shared materials,
 * screen and quality settings, camera projection, visibility, camera rigs, effects, lines and
 * trails. The fixture resets the program-wide settings and supplies a world in which each test
 * builds its objects. Tests that need the life cycle call awake after set-up and then run frames,
 * because visibility and rig placement are brought up to date by a frame. Projection tests set the
 * resolution themselves, as their expected pixels depend on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "engine/character/LensRig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Material.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Screen and quality are program-wide: every test starts from the same window.
class RenderTest : public ::testing::Test {
protected:
    // The world member is constructed before this body runs, so the resets also override anything
    // its construction may have set.
    RenderTest() {
        Screen::reset();
        QualitySettings::reset();
        RenderSettings::reset();
    }
    // Puts the window back so that a resolution chosen by one test does not carry over into tests
    // outside this fixture.
    ~RenderTest() override { Screen::reset(); }
    TestWorld w;
};

// Keeps the callbacks in order, true for visible and false for invisible, so a test can compare
// the whole history and notice a repeated event.
struct VisibilityLog : Behaviour {
    std::vector<bool> events;
    void onBecameVisible() override { events.push_back(true); }
    void onBecameInvisible() override { events.push_back(false); }
};

// Does not wake the camera, so a test can still choose its field of view, rectangle or target
// before calling w.awake().
Camera& makeCamera(TestWorld& w, const Vector3& pos, const Vector3& euler = {}) {
    GameObject& g = w.create("Cam");
    g.transform().setPosition(pos);
    g.transform().setEulerAngles(euler);
    return g.addComponent<Camera>();
}

}  // namespace

TEST_F(RenderTest, MaterialIsSharedUntilARendererTakesItsOwn) {
    auto shared = Material::create("Line", Color::black());
    auto& a = w.create("A").addComponent<MeshRenderer>();
    auto& b = w.create("B").addComponent<MeshRenderer>();
    a.setMaterial(shared);
    b.setMaterial(shared);
    shared->setColor(Color{0, 0, 0, 0});  // a fade through the shared asset reaches both
    EXPECT_EQ(b.material()->color(), (Color{0, 0, 0, 0}));

    // The first request gives b a private material; later ones must return the same object, or
    // references already handed out would stop affecting b.
    Material& own = b.ownMaterial();
    EXPECT_EQ(&own, &b.ownMaterial()) << "asking again must not copy again";
    own.setColor(Color::red());
    own.setMainTextureScale({6, 1});
    EXPECT_EQ(a.material()->color(), (Color{0, 0, 0, 0}));
    // Still the default 1, not the 6 set on b's own material.
    EXPECT_EQ(shared->mainTextureScale().x, 1.0f);
    EXPECT_TRUE(b.hasOwnMaterial());
    b.setMaterial(shared);  // given back the shared one: shares again
    EXPECT_FALSE(b.hasOwnMaterial());
    EXPECT_EQ(b.material(), shared);
}

TEST_F(RenderTest, ScreenSetResolutionRules) {
    struct Case {
        int w, h;
        bool full, applied;
        int expectW, expectH;
    };
    // Rows run in order on the same Screen, each starting from what the row before left behind, so
    // they cannot be reordered. The refused sizes {0, 600} and {800, -1} therefore expect the 1920
    // x 1080 applied earlier.
    const Case cases[] = {
        {1280, 720, false, false, 1280, 720},  // unchanged: no-op
        {1920, 1080, true, true, 1920, 1080},
        {1920, 1080, true, false, 1920, 1080},  // same again
        {1920, 1080, false, true, 1920, 1080},  // only the mode changes
        {0, 600, false, false, 1920, 1080},
        {800, -1, false, false, 1920, 1080},
        {800, 600, false, true, 800, 600},
    };
    for (const Case& c : cases) {
        // The stamp must move exactly when setResolution reports a change, so code comparing
        // stamps does not react to refused or repeated requests.
        const auto stamp = Screen::requestStamp();
        EXPECT_EQ(Screen::setResolution(c.w, c.h, c.full), c.applied) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::requestStamp() != stamp, c.applied);
        EXPECT_EQ(Screen::width(), c.expectW);
        EXPECT_EQ(Screen::height(), c.expectH);
    }
    // One bad dimension rejects the whole report: the valid 500 is dropped too, and the height
    // stays at the 600 of the last row.
    Screen::setWindowSize(0, 500);  // a bogus backend report changes nothing
    EXPECT_EQ(Screen::height(), 600);
}

TEST_F(RenderTest, QualityLevelIsANoOpWhenUnchangedAndResetsShadowsOtherwise) {
    QualitySettings::setQualityLevel(1);
    const auto applied = QualitySettings::applyCount();
    // Values set by hand after choosing a level have to survive the same level being applied
    // again.
    QualitySettings::setAntiAliasing(8);
    QualitySettings::setShadowDistance(99);
    QualitySettings::setQualityLevel(1);  // the page re-applies its level every frame
    EXPECT_EQ(QualitySettings::applyCount(), applied);
    EXPECT_EQ(QualitySettings::antiAliasing(), 8);
    EXPECT_EQ(QualitySettings::shadowDistance(), 99.0f);

    // A real change loads the preset and so discards the 8 and 99 set by hand.
    QualitySettings::setQualityLevel(5);
    EXPECT_EQ(QualitySettings::applyCount(), applied + 1);
    EXPECT_EQ(QualitySettings::antiAliasing(), QualitySettings::levelPreset(5).antiAliasing);
    EXPECT_EQ(QualitySettings::shadowDistance(), QualitySettings::levelPreset(5).shadowDistance);
    // An unknown level is ignored and leaves 5 in force.
    QualitySettings::setQualityLevel(42);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 5);

    // Sample counts round down to 0, 2, 4 or 8: 3 becomes 2, 6 becomes 4, 16 is capped at 8 and a
    // negative count turns multisampling off.
    const std::pair<int, int> aa[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {6, 4}, {8, 8}, {16, 8}, {-2, 0}};
    for (auto [in, out] : aa) {
        QualitySettings::setAntiAliasing(in);
        EXPECT_EQ(QualitySettings::antiAliasing(), out) << in;
    }
}

TEST_F(RenderTest, PerspectiveProjectionInFrontAndBehind) {
    Screen::setResolution(1000, 500, false);
    Camera& cam = makeCamera(w, {0, 0, 0});
    cam.setFieldOfView(90);  // tan(45) = 1: at depth d the view spans +-d vertically, +-2d horizontally
    w.awake();
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // With this view x is 500 + 500 * X / (2 * Z) and y is 250 + 250 * Y / Z, counted from the
    // bottom left. (5, 0, 5) gives 500 + 500 * 5 / 10 = 750. For (5, 5, -5) the negative depth
    // flips both signs, giving 250 and 0.
    const Case cases[] = {
        {{0, 0, 10}, {500, 250, 10}},
        {{20, 10, 10}, {1000, 500, 10}},   // top right corner
        {{-20, -10, 10}, {0, 0, 10}},      // bottom left corner
        {{5, 0, 5}, {750, 250, 5}},
        {{0, 0, -10}, {500, 250, -10}},    // straight behind: centre, negative depth
        {{5, 5, -5}, {250, 0, -5}},        // behind: mirrored through the centre
    };
    for (const Case& c : cases) {
        const Vector3 s = cam.worldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    }

    // A turned, moved camera: depth is along its own forward.
    cam.transform().setPosition({10, 0, 0});
    cam.transform().setEulerAngles({0, 90, 0});  // looks down +x
    // From x 10 to x 30 along the camera's forward is a depth of 20, dead centre; the origin lies
    // 10 behind it, so its depth is negative.
    const Vector3 v = cam.worldToViewportPoint({30, 0, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.z, 20.0f, 1e-4f);
    EXPECT_LT(cam.worldToViewportPoint({0, 0, 0}).z, 0.0f);

    // Round trip through the ray.
    const ViewRay ray = cam.viewportPointToRay({0.75f, 0.25f, 0});
    // Every point along the ray projects to the same viewport position, so the distance 37 has no
    // influence on the result.
    const Vector3 back = cam.worldToViewportPoint(ray.getPoint(37.0f));
    EXPECT_NEAR(back.x, 0.75f, 1e-4f);
    EXPECT_NEAR(back.y, 0.25f, 1e-4f);
}

TEST_F(RenderTest, ViewportRectangleMapsScreenPointsAndAspect) {
    Screen::setResolution(1000, 500, false);
    Camera& cam = makeCamera(w, {0, 0, 0});
    cam.setFieldOfView(90);
    // The right half, top 60 %: 500 x 300 pixels from (500, 200).
    cam.setRect({0.5f, 0.4f, 0.5f, 0.6f});
    w.awake();
    int x, y, pw, ph;
    cam.pixelRect(x, y, pw, ph);
    EXPECT_EQ(x, 500);
    // 0.4 * 500 = 200, measured from the bottom edge of the screen.
    EXPECT_EQ(y, 200);
    EXPECT_EQ(pw, 500);
    EXPECT_EQ(ph, 300);
    EXPECT_EQ(cam.pixelWidth(), 500);
    EXPECT_EQ(cam.pixelHeight(), 300);
    EXPECT_NEAR(cam.aspect(), 500.0f / 300.0f, 1e-5f);
    // Straight ahead lands in the rectangle's centre; the top right of the view at its corner.
    const Vector3 c = cam.worldToScreenPoint({0, 0, 10});
    // Half of the rectangle is added to its origin: 500 + 250 = 750 and 200 + 150 = 350.
    EXPECT_NEAR(c.x, 750, 1e-3f);
    EXPECT_NEAR(c.y, 350, 1e-3f);
    // At 90 degrees and depth 10 the view reaches 10 up and 10 * aspect sideways, so the point
    // below is its top right corner.
    const float a = 500.0f / 300.0f;
    const Vector3 corner = cam.worldToScreenPoint({10 * a, 10, 10});
    EXPECT_NEAR(corner.x, 1000, 1e-2f);
    EXPECT_NEAR(corner.y, 500, 1e-2f);
    // A screen point inside the rectangle goes back to the same ray.
    const ViewRay ray = cam.screenPointToRay({600, 260, 0});
    const Vector3 back = cam.worldToScreenPoint(ray.getPoint(25));
    EXPECT_NEAR(back.x, 600, 1e-2f);
    EXPECT_NEAR(back.y, 260, 1e-2f);

    // Rectangles are clipped to the target; one wholly outside is empty.
    struct Clip {
        ViewRect in, out;
    };
    // Both edges are clamped to 0..1 and the size is what remains. From -0.5 to 0.5 leaves a width
    // of 0.5; from 0.8 to 1.3 leaves 0.2; a start at 1.2 is moved to 1 with width 0, while its
    // height stays 1.
    for (const Clip& k : {Clip{{-0.5f, 0.25f, 1, 0.5f}, {0, 0.25f, 0.5f, 0.5f}}, Clip{{0.8f, 0.8f, 0.5f, 0.5f}, {0.8f, 0.8f, 0.2f, 0.2f}},
                          Clip{{1.2f, 0, 0.3f, 1}, {1, 0, 0, 1}}}) {
        cam.setRect(k.in);
        EXPECT_NEAR(cam.rect().x, k.out.x, 1e-6f);
        EXPECT_NEAR(cam.rect().y, k.out.y, 1e-6f);
        EXPECT_NEAR(cam.rect().width, k.out.width, 1e-6f);
        EXPECT_NEAR(cam.rect().height, k.out.height, 1e-6f);
    }
    // Uses the empty rectangle left by the last case above, so that case has to stay last.
    EXPECT_EQ(cam.pixelWidth(), 0);
    EXPECT_NEAR(cam.aspect(), 1.0f, 1e-6f);  // an empty rectangle does not divide by zero
}

TEST_F(RenderTest, RenderTargetGivesTheCameraItsOwnPixelSize) {
    Screen::setResolution(1280, 720, false);
    Camera& cam = makeCamera(w, {0, 0, 0});
    EXPECT_EQ(cam.clearFlags(), CameraClear::Skybox);
    EXPECT_TRUE(cam.targetTexture().empty());
    cam.setTargetTexture(Tag("Preview"), 256, 128);
    // The left half of a 256 x 128 texture is 128 x 128, hence an aspect of 1. Measured against
    // the 1280 x 720 screen it would be 640 x 720.
    cam.setRect({0, 0, 0.5f, 1});
    cam.setClearFlags(CameraClear::SolidColor);
    w.awake();
    EXPECT_EQ(cam.targetTexture(), "Preview");
    EXPECT_EQ(cam.pixelWidth(), 128);  // half of the texture, not of the screen
    EXPECT_EQ(cam.pixelHeight(), 128);
    EXPECT_NEAR(cam.aspect(), 1.0f, 1e-6f);
    const Vector3 c = cam.worldToScreenPoint({0, 0, 5});
    // Points are given in the texture's pixels as well: the middle of 128 x 128 is 64, 64.
    EXPECT_NEAR(c.x, 64, 1e-3f);
    EXPECT_NEAR(c.y, 64, 1e-3f);
    // Without a target the camera measures against the screen again but keeps its rectangle: half
    // of 1280 is 640.
    cam.setTargetTexture(Tag(), 0, 0);
    EXPECT_EQ(cam.pixelWidth(), 640);
}

TEST_F(RenderTest, OrthographicProjectionIgnoresDepth) {
    Screen::setResolution(800, 400, false);
    Camera& cam = makeCamera(w, {0, 0, -10});
    cam.setOrthographic(true);
    // The size is half the height, and the 800 x 400 screen doubles it sideways. (10, -5) is
    // therefore the bottom right corner, pixel (800, 0), at each depth.
    cam.setOrthographicSize(5);  // 10 high, 20 wide
    w.awake();
    for (float z : {-20.0f, 1.0f, 100.0f}) {
        const Vector3 s = cam.worldToScreenPoint({10, -5, z});
        EXPECT_NEAR(s.x, 800, 1e-3f);
        EXPECT_NEAR(s.y, 0, 1e-3f);
        // Depth is still reported from the camera at z -10, and is negative behind it: z -20 gives
        // -10.
        EXPECT_NEAR(s.z, z + 10, 1e-4f);
    }
    // Orthographic rays are parallel, so the viewport position shifts the origin to the left edge
    // -10 and the top edge 5 and leaves the direction alone.
    const ViewRay r = cam.viewportPointToRay({0, 1, 0});
    EXPECT_EQ(r.direction, Vector3::forward());
    EXPECT_NEAR(r.origin.x, -10, 1e-4f);
    EXPECT_NEAR(r.origin.y, 5, 1e-4f);
}

TEST_F(RenderTest, VisibilityEventsFollowFrustumHidingAndCullingMask) {
    Camera& cam = makeCamera(w, {0, 0, 0});
    GameObject& box = w.create("Box");
    auto& r = box.addComponent<MeshRenderer>(PrimitiveMesh::Box);
    auto& log = box.addComponent<VisibilityLog>();
    log.setEnabled(false);  // visibility callbacks reach disabled behaviours
    box.transform().setPosition({0, 0, 10});
    w.awake();
    // Visibility is worked out during a frame, so each change below is followed by one before it
    // is checked.
    w.frames(1);
    EXPECT_TRUE(r.isVisible());
    EXPECT_EQ(log.events, (std::vector<bool>{true}));

    w.frames(3);  // no change, no event
    EXPECT_EQ(log.events.size(), 1u);

    box.transform().setPosition({0, 0, -10});  // behind the camera
    w.frames(1);
    EXPECT_FALSE(r.isVisible());
    // Already unseen behind the camera, so going out past the far plane must not log a second
    // false; the history below holds just one.
    box.transform().setPosition({0, 0, 2000});  // past the far plane
    w.frames(1);
    box.transform().setPosition({0, 0, 0.1f});  // the box straddles the near plane: still seen
    w.frames(1);
    EXPECT_TRUE(r.isVisible());
    EXPECT_EQ(log.events, (std::vector<bool>{true, false, true}));

    // Hidden object: no longer visible, but inactive objects get no callback.
    box.setActive(false);
    w.frames(1);
    EXPECT_FALSE(r.isVisible());
    // The last entry is still true although the box is hidden, so a listener cannot count on a
    // closing false when its object is deactivated.
    EXPECT_EQ(log.events.size(), 3u);
    box.setActive(true);
    w.frames(1);
    EXPECT_TRUE(r.isVisible());
    EXPECT_EQ(log.events.back(), true);

    // The renderer switched off on a live object does tell.
    r.setEnabled(false);
    w.frames(1);
    EXPECT_EQ(log.events.back(), false);
    r.setEnabled(true);
    w.frames(1);
    EXPECT_TRUE(r.isVisible());

    // Culling mask: a camera that does not see layer 5 does not count, another that does, does.
    box.setLayer(5);
    cam.setCullingMask(~(1u << 5));
    w.frames(1);
    EXPECT_FALSE(r.isVisible());
    // Stands at z 20 and is turned round to look back at the box, with a mask that admits layer 5
    // alone.
    Camera& other = makeCamera(w, {0, 0, 20}, {0, 180, 0});
    other.setCullingMask(1u << 5);
    w.frames(1);
    EXPECT_TRUE(r.isVisible());
    other.setEnabled(false);
    w.frames(1);
    EXPECT_FALSE(r.isVisible());
    // The last three entries are one per change: masked from the first camera, seen by the second,
    // second camera off. A renderer counts as visible while at least one enabled camera sees it.
    const std::size_t n = log.events.size();
    EXPECT_EQ(log.events[n - 3], false);
    EXPECT_EQ(log.events[n - 2], true);
    EXPECT_EQ(log.events[n - 1], false);
}

TEST_F(RenderTest, FrustumEdgeUsesTheBoundsNotTheCentre) {
    makeCamera(w, {0, 0, 0}).setFieldOfView(90);
    // Set after the field of view on purpose or not, the camera's aspect must follow the current
    // screen size.
    Screen::setResolution(1000, 1000, false);  // aspect 1: the side planes are x = +-z
    GameObject& g = w.create("Ball");
    auto& r = g.addComponent<MeshRenderer>(PrimitiveMesh::Sphere);
    g.transform().setLocalScale({2, 2, 2});  // radius 1
    w.awake();
    struct Case {
        float x;
        bool seen;
    };
    // Distance of (x, 0, 10) from the plane x = z is (x - 10) / sqrt(2).
    const Case cases[] = {{10.0f, true}, {11.3f, true}, {11.5f, false}, {-11.3f, true}, {-11.5f, false}};
    // At 11.3 the centre is 1.3 / 1.414 = 0.92 outside the plane, less than the radius 1, so the
    // ball still reaches in; at 11.5 it is 1.06 and out. The negative values test the opposite
    // plane.
    for (const Case& c : cases) {
        g.transform().setPosition({c.x, 0, 10});
        w.frames(1);
        EXPECT_EQ(r.isVisible(), c.seen) << c.x;
    }
}

TEST_F(RenderTest, MainCameraIsTheTaggedOneElseTheDeepest) {
    Camera& low = makeCamera(w, {});
    Camera& high = makeCamera(w, {});
    high.setDepth(3);
    w.awake();
    // Neither camera is tagged yet, so the depth 3 decides. No frame is run in this test: each
    // query must reflect the change just made.
    EXPECT_EQ(Camera::main(), &high);
    low.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &low);
    // A tag does not help a disabled camera, so the choice falls back to depth.
    low.setEnabled(false);
    EXPECT_EQ(Camera::main(), &high);
    high.gameObject().setActive(false);
    // With one camera disabled and the other's object inactive there is no candidate, so callers
    // have to expect null.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, MostRecentlyActivatedRigDrivesTheMainCamera) {
    Camera& cam = makeCamera(w, {});
    cam.gameObject().setTag("MainCamera");
    auto& driver = w.create("Driver").addComponent<CameraRigDriver>();
    // Each rig gets its own x, which lets the checks tell from the camera's position which rig is
    // driving it.
    auto makeRig = [&](const char* name, float x, float fov) -> CameraRig& {
        GameObject& g = w.create(name);
        g.transform().setPosition({x, 0, 0});
        auto& rig = g.addComponent<CameraRig>();
        rig.setFieldOfView(fov);
        return rig;
    };
    CameraRig& a = makeRig("RigA", 1, 40);
    CameraRig& b = makeRig("RigB", 2, 50);
    CameraRig& c = makeRig("RigC", 3, 0);  // keeps the camera's field of view
    // Deactivated before the world wakes, so c does not count as the newest although it was
    // created last.
    c.gameObject().setActive(false);
    w.awake();
    w.frames(1);
    EXPECT_EQ(cam.transform().position().x, 2.0f) << "b was activated after a";
    EXPECT_EQ(cam.fieldOfView(), 50.0f);

    a.gameObject().setActive(false);
    a.gameObject().setActive(true);  // re-activation makes a the newest
    w.frames(1);
    EXPECT_EQ(cam.transform().position().x, 1.0f);

    c.gameObject().setActive(true);
    w.frames(1);
    EXPECT_EQ(cam.transform().position().x, 3.0f);
    // A field of view of 0 lends nothing, so the 40 that rig a set earlier stays.
    EXPECT_EQ(cam.fieldOfView(), 40.0f);

    // The choice goes by activation, not creation: a was re-activated after b, so a takes over
    // again.
    c.gameObject().setActive(false);  // falls back to the newest still active
    w.frames(1);
    EXPECT_EQ(cam.transform().position().x, 1.0f);

    driver.setEnabled(false);  // game code places the camera itself now
    // With the driver still on, rig a would put the camera back at x 1 in the next frame.
    cam.transform().setPosition({9, 9, 9});
    w.frames(2);
    EXPECT_EQ(cam.transform().position(), (Vector3{9, 9, 9}));
    (void)b;
}

// A lens rig moved onto another mount keeping its world pose glides onto that mount; it lends its
// lens's field of view and keeps its own rotation without a look target.
TEST_F(RenderTest, LensRigSettlesOntoItsMountAndLendsItsLens) {
    Camera& cam = makeCamera(w, {});
    w.create("Driver").addComponent<CameraRigDriver>();
    GameObject& mountA = w.create("MountA");
    GameObject& mountB = w.create("MountB");
    mountB.transform().setPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    GameObject& rigGo = w.create("Rig", &mountA);
    auto& lens = rigGo.addComponent<Camera>();
    // The lens only carries settings for the rig; left enabled it would be a second active camera
    // beside the main one.
    lens.setEnabled(false);
    lens.setFieldOfView(72);
    auto& rig = rigGo.addComponent<LensRig>();
    rig.setLens(&lens);
    rig.settleRate = 2;
    w.awake();
    w.frames(1);
    EXPECT_EQ(cam.fieldOfView(), 72.0f);
    // Keeping the world pose leaves the rig 10 units away from its new mount, and that gap is what
    // it has to glide across.
    rigGo.transform().setParent(&mountB.transform(), true);
    w.frames(1, 0.25f);  // half way
    // Rate 2 times 0.25 s is 0.5, so the rig has covered 5 of the 10 units.
    EXPECT_NEAR(rigGo.transform().position().x, 5, 1e-3f);
    w.seconds(5);
    EXPECT_NEAR(cam.transform().position().x, 10, 1e-3f);
    EXPECT_NEAR(cam.transform().eulerAngles().y, 90, 1e-2f);
}

TEST_F(RenderTest, OrbitRigFollowsAndRecentresAfterItsWait) {
    Camera& cam = makeCamera(w, {});
    w.create("Driver").addComponent<CameraRigDriver>();
    GameObject& body = w.create("Body");
    body.transform().setPosition({10, 0, 10});
    auto& rig = w.create("Orbit").addComponent<OrbitRig>();
    rig.setFollow(&body);
    rig.distance = 4;
    rig.height = 1;
    rig.recenterWaitTime = 1.0f;
    rig.setFieldOfView(40);
    rig.setFarClipPlane(600);
    rig.setYawPitch(0, 0);
    w.awake();
    w.frames(1);
    // The pivot is the body raised by height 1, (10, 1, 10); with yaw and pitch 0 the camera sits
    // 4 behind it on z, at 6.
    EXPECT_EQ(cam.transform().position(), (Vector3{10, 1, 6}));
    EXPECT_EQ(cam.fieldOfView(), 40.0f);
    EXPECT_EQ(cam.farClipPlane(), 600.0f);

    rig.yAxisValue = -0.1f;  // look down: pitch goes up
    w.frames(1);
    // The axis value is an input that lasts until it is changed, so it is cleared after one frame
    // to end the turn and let the wait run.
    rig.yAxisValue = 0;
    const float pitched = rig.pitch();
    EXPECT_GT(pitched, 0.0f);
    w.seconds(0.9f);
    // Compared exactly, because even a slight drift within the 1 s wait would mean recentring
    // began too early.
    EXPECT_EQ(rig.pitch(), pitched) << "no recentring before the wait";
    w.seconds(2.0f);
    // Only the approach to recenterPitch is checked, not how far it gets, so the recentring speed
    // can be tuned without touching this test.
    EXPECT_LT(std::fabs(rig.pitch() - rig.recenterPitch), std::fabs(pitched - rig.recenterPitch));

    rig.xAxisValue = 0.3f;  // 90 degrees of yaw per frame at the default speed
    w.frames(1);
    rig.xAxisValue = 0;
    EXPECT_NEAR(rig.yaw(), 90.0f, 1e-3f);
    // The camera keeps looking at the pivot.
    const Vector3 toPivot = (body.transform().position() + Vector3{0, 1, 0}) - cam.transform().position();
    // The pivot includes the rig's height of 1, so position and rotation must both be updated for
    // the new yaw or the angle opens up.
    EXPECT_NEAR(Vector3::Angle(cam.transform().forward(), toPivot), 0.0f, 0.05f);
}

TEST_F(RenderTest, PostEffectKeepsNamedParameters) {
    GameObject& g = w.create("Cam");
    auto& fx = g.addComponent<PostEffect>();
    auto& ao = g.addComponent<AmbientOcclusion>();
    EXPECT_EQ(fx.colorGradeAmount(), 0.0f);
    fx.setColorGradeAmount(0.8f);
    fx.setBlur(true);
    // Typed accessors and string names reach the same stored values: this one is read back through
    // lutStrength(), and setBlur through the name "blur".
    fx.setFloat("lutStrength", 0.2f);
    EXPECT_EQ(fx.getFloat(PostEffect::ColorGrade), 0.8f);
    EXPECT_TRUE(fx.getBool("blur"));
    // A flag that was not set reads as false.
    EXPECT_FALSE(fx.vignette());
    EXPECT_EQ(fx.lutStrength(), 0.2f);
    EXPECT_EQ(ao.intensity(), 1.0f);
    EXPECT_EQ(ao.kind(), "AmbientOcclusion");
}

TEST_F(RenderTest, LineAndTrailState) {
    makeCamera(w, {});
    GameObject& g = w.create("Line");
    auto& line = g.addComponent<LineRenderer>();
    line.setPositionCount(5);
    line.setPosition(4, {0, 0, 50});
    // Five positions have indices 0 to 4. Writing index 5 must not grow the line, and reading it
    // gives zero.
    line.setPosition(5, {1, 1, 1});  // out of range: ignored
    EXPECT_EQ(line.getPosition(4), (Vector3{0, 0, 50}));
    EXPECT_EQ(line.getPosition(5), Vector3::zero());
    g.transform().setPosition({0, 0, -100});  // the object is behind, its world-space points are not
    w.awake();
    w.frames(1);
    EXPECT_TRUE(line.isVisible());

    GameObject& t = w.create("Tail");
    auto& trail = t.addComponent<TrailRenderer>();
    trail.setTime(0.5f);
    // The tail was created after the first awake, so the world is woken again to take it in.
    w.awake();
    // One point per frame, one unit apart. A lifetime of 0.5 s spans 30 frame intervals, which
    // makes 31 points with both ends counted.
    for (int i = 0; i < 60; ++i) {
        t.transform().setPosition({static_cast<float>(i), 0, 10});
        w.frames(1);
    }
    // Half a second of points at 60 Hz, oldest first.
    EXPECT_NEAR(static_cast<float>(trail.points().size()), 31.0f, 1.0f);
    EXPECT_LT(trail.points().front().position.x, trail.points().back().position.x);
    trail.setEmitting(false);
    // Points keep ageing while nothing is emitted: 40 frames are 0.67 s, longer than the 0.5 s
    // lifetime.
    w.frames(40);
    EXPECT_TRUE(trail.points().empty());
    trail.setEmitting(true);
    w.frames(1);
    // Clearing takes effect at once, without a frame, and even while emitting is on.
    trail.clear();
    EXPECT_TRUE(trail.points().empty());
}

TEST_F(RenderTest, BlendShapeWeightsClampToTheirScale) {
    auto& skin = w.create("Kite").addComponent<SkinnedMeshRenderer>();
    // The range is 0 to 100 inclusive: -3 is raised to 0 and 130 lowered to 100, while 100 itself
    // passes unchanged.
    const std::pair<float, float> cases[] = {{50, 50}, {-3, 0}, {130, 100}, {100, 100}};
    for (auto [in, out] : cases) {
        skin.setBlendShapeWeight(0, in);
        EXPECT_EQ(skin.getBlendShapeWeight(0), out) << in;
    }
    // A shape whose weight was not set reads 0, so callers need not check the index first.
    EXPECT_EQ(skin.getBlendShapeWeight(7), 0.0f);
}

TEST_F(RenderTest, SceneUnloadResetsFog) {
    RenderSettings::setFog(true);
    RenderSettings::setAmbientLight(Color::red());
    // Called directly on the module, so no scene has to be loaded. These settings are global and
    // would otherwise carry over into the next scene.
    w.runtime().module<RenderModule>().sceneUnloaded();
    EXPECT_FALSE(RenderSettings::fog());
    // Checks only that the red is gone, so the default ambient colour can change without breaking
    // this test.
    EXPECT_NE(RenderSettings::ambientLight(), Color::red());
}
