// Keyboard walking into the walking controller's input record, alone and with the controller walking
// a character on the ground.
#include <gtest/gtest.h>

#include <initializer_list>

#include "PhysicsTestSupport.h"
#include "engine/character/KeyboardWalk.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/platform/Keyboard.h"

using namespace engine;

namespace {

struct Walker {
    TestWorld w;
    ThirdPersonInput* inp = nullptr;
    KeyboardWalk* walk = nullptr;
    Walker() {
        Keyboard::setPresent(true);
        GameObject& g = w.create("Walker");
        inp = &g.addComponent<ThirdPersonInput>();
        walk = &g.addComponent<KeyboardWalk>();  // finds the record on its own object
        w.awake();
    }
    void keys(std::initializer_list<Key> held) {
        for (Key k : {Key::W, Key::A, Key::S, Key::D, Key::Up, Key::Down, Key::Left, Key::Right, Key::LeftShift}) {
            bool on = false;
            for (Key h : held) on = on || h == k;
            Keyboard::setKey(k, on);
        }
        w.frames(1);
    }
};

}  // namespace

TEST(KeyboardWalk, KeysGiveTheMoveValue) {
    struct Case {
        std::initializer_list<Key> keys;
        Vector2 move;
    };
    const Case cases[] = {
        {{Key::W}, {0, 1}},
        {{Key::S}, {0, -1}},
        {{Key::A}, {-1, 0}},
        {{Key::D}, {1, 0}},
        {{Key::W, Key::D}, {1, 1}},           // the controller cuts the length back to 1
        {{Key::W, Key::S}, {0, 0}},           // opposite keys cancel but still own the value
        {{Key::Up, Key::Left}, {-1, 1}},      // the arrow keys walk too
        {{Key::W, Key::LeftShift}, {0, 0.5f}},  // Shift walks slowly
    };
    for (const Case& c : cases) {
        Walker r;
        r.inp->move = {0.3f, 0.3f};
        r.keys(c.keys);
        EXPECT_EQ(r.inp->move, c.move);
        EXPECT_TRUE(r.walk->walking());
    }
}

TEST(KeyboardWalk, ReleaseZeroesOnceAndNeverOverAStick) {
    Walker r;
    r.keys({Key::W});
    r.keys({});
    EXPECT_EQ(r.inp->move, Vector2{});
    // Up, the keys write nothing more: a stick's value stays.
    r.inp->move = {0.4f, 0};
    r.keys({});
    EXPECT_EQ(r.inp->move, (Vector2{0.4f, 0}));

    // A stick that wrote after the keys keeps its value when the keys come up.
    r.keys({Key::D});
    r.inp->move = {0, 0.6f};
    r.keys({});
    EXPECT_EQ(r.inp->move, (Vector2{0, 0.6f}));
}

TEST(KeyboardWalk, LetsGoWhenDisabledWhileTypingAndWithoutAKeyboard) {
    enum { Disabled, Suppressed, Absent };
    for (int how : {Disabled, Suppressed, Absent}) {
        SCOPED_TRACE(how);
        Walker r;
        r.keys({Key::W});
        ASSERT_EQ(r.inp->move, (Vector2{0, 1}));
        if (how == Disabled) r.walk->setEnabled(false);
        if (how == Suppressed) Keyboard::setSuppressed(true);
        if (how == Absent) Keyboard::setPresent(false);
        r.keys({Key::W});
        EXPECT_EQ(r.inp->move, Vector2{});
        EXPECT_FALSE(r.walk->walking());
        r.inp->move = {0.2f, 0};
        r.keys({Key::W});  // W still down: nothing is written
        EXPECT_EQ(r.inp->move, (Vector2{0.2f, 0}));
    }
    // No keyboard from the start: the keys never walk.
    Walker r;
    Keyboard::setPresent(false);
    r.keys({Key::W});
    EXPECT_EQ(r.inp->move, Vector2{});
}

// With the view turned to look along +x, W walks the character along +x: away from the camera.
TEST(KeyboardWalk, WWalksAwayFromTheView) {
    for (float yaw : {0.0f, 90.0f, 225.0f}) {
        SCOPED_TRACE(yaw);
        Walker r;
        GameObject& ground = r.w.create("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        addBox(ground, {100, 1, 100});
        GameObject& cam = r.w.create("Camera");
        cam.transform().setEulerAngles({20, yaw, 0});  // pitched down, as a follow camera
        GameObject& body = r.inp->gameObject();
        body.transform().setPosition({0, 1.05f, 0});
        body.addComponent<CharacterController>();
        auto& tpc = body.addComponent<ThirdPersonController>();
        tpc.view = &cam.transform();
        r.w.awake();
        r.w.frames(10);
        const Vector3 from = body.transform().position();
        for (int i = 0; i < 60; ++i) r.keys({Key::W});
        Vector3 moved = body.transform().position() - from;
        moved.y = 0;
        Vector3 away = cam.transform().forward();
        away.y = 0;
        EXPECT_GT(moved.magnitude(), 1.5f);
        EXPECT_GT(Vector3::Dot(moved.normalized(), away.normalized()), 0.99f);
    }
}

// Space jumps the character off the ground once per press; holding it does not jump again.
TEST(KeyboardWalk, SpaceJumpsFromTheGround) {
    Walker r;
    GameObject& ground = r.w.create("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    addBox(ground, {100, 1, 100});
    GameObject& body = r.inp->gameObject();
    body.transform().setPosition({0, 1.05f, 0});
    auto& cc = body.addComponent<CharacterController>();
    body.addComponent<ThirdPersonController>();
    r.w.awake();
    r.w.frames(10);
    ASSERT_TRUE(cc.isGrounded());
    const float rest = body.transform().position().y;
    Keyboard::setKey(Key::Space, true);
    float top = rest;
    for (int i = 0; i < 20; ++i) {
        r.w.frames(1);
        top = std::max(top, body.transform().position().y);
    }
    EXPECT_GT(top - rest, 0.4f);
    r.w.frames(40);  // still held, back on the ground
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(body.transform().position().y, rest, 0.05f);
    Keyboard::setKey(Key::Space, false);
    r.w.frames(1);
    EXPECT_FALSE(r.inp->jump);
}
