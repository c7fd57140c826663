// The keyboard in the real city: W walks on foot and dives in kite mode, never both.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Keyboard.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/shared/PlayerMode.h"

using engine::Key;
using engine::Keyboard;
using engine::Vector3;

namespace {
Vector3 flat(Vector3 v) { return Vector3{v.x, 0, v.z}; }
}  // namespace

TEST(KeysCity, WWalksAwayFromTheCameraOnFootAndDivesInKiteMode) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    Keyboard::setPresent(true);
    w.frames(30);
    ASSERT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
    engine::Transform& player = w.scene().findByName("Player")->transform();
    engine::Transform& camera = w.scene().findByName("MainCamera")->transform();
    engine::GameObject* indicator = w.scene().findByName("KeyWalkKnob");
    ASSERT_NE(indicator, nullptr);

    const Vector3 away = flat(camera.forward()).normalized();
    const Vector3 from = player.position();
    Keyboard::setKey(Key::W, true);
    w.seconds(1);
    EXPECT_TRUE(indicator->activeSelf());
    const Vector3 walked = flat(player.position() - from);
    EXPECT_GT(walked.magnitude(), 2.0f);
    EXPECT_GT(Vector3::Dot(walked.normalized(), away), 0.9f);
    Keyboard::setKey(Key::W, false);
    w.frames(5);
    EXPECT_FALSE(indicator->activeSelf());
    auto* inp = player.gameObject().getComponent<engine::ThirdPersonInput>();
    EXPECT_EQ(inp->move, engine::Vector2{});

    // Kite mode (the kite button is back after standing still a moment), the kite out on some line:
    // W dives, and the player stays where it stands.
    w.seconds(0.6f);
    w.press("@MovPlayer::InventOn");
    w.frames(2);
    w.press("@Invent::InvReady");
    w.frames(2);
    ASSERT_EQ(MovPlayer::movAct, PlayerMode::Kite);
    w.down("@Eixo::vaiOn");
    w.seconds(3);
    w.up("@Eixo::vaiOff");
    w.frames(2);
    const Vector3 standing = player.position();
    Keyboard::setKey(Key::W, true);
    w.frames(20);
    EXPECT_TRUE(Eixo::desb);
    EXPECT_EQ(w.scene().findByName("DiveKnob")->getComponent<engine::ui::RectTransform>()->localPosition(),
              (Vector3{0, 100, 0}));
    EXPECT_EQ(inp->move, engine::Vector2{});
    EXPECT_LT(flat(player.position() - standing).magnitude(), 0.05f);
    Keyboard::setKey(Key::W, false);
    w.frames(2);
    EXPECT_FALSE(Eixo::desb);
}
