// The inventory, the tail, the kite camera and the economy in the real city scene.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/kite/Rabi.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"

using namespace engine;

namespace {

const engine::ui::Text* textOf(TestWorld& w, const char* name) {
    GameObject* g = w.scene().findByName(name);
    EXPECT_TRUE(g) << name;
    return g ? g->getComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

// A player with stored progress opens the inventory, picks a kite and launches it with the bought
// strength; a won duel pays its bonus, the bonus experience raises the level; a restart on the same
// data shows the money stored at the payout and the new level.
TEST(InventCity, LaunchBonusLevelAndRestart) {
    TestWorld w;
    Locale::set("C");
    Prefs::setInt("hpSave", 120);
    Prefs::setInt("xp", 795);
    Prefs::setInt("xpNext", 800);
    Prefs::setInt("level", 2);
    Prefs::setFloat("din", 30);
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1.6f);
    EXPECT_FLOAT_EQ(Menu::din, 30);
    EXPECT_EQ(Invent::hpSave, 120);

    w.press("@MovPlayer::InventOn");
    EXPECT_TRUE(Invent::open);
    EXPECT_EQ(MovPlayer::movAct, 1);
    w.steps(2);
    GameObject* screen = w.scene().findByName("InventPanel");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->activeSelf());
    w.press("@Invent::Slot03");
    w.press("@Rabi::Sess14");
    EXPECT_EQ(Rabi::sess, 14);
    Invent::hp = 60;  // worn in an earlier flight
    w.press("@Invent::InvReady");
    EXPECT_FALSE(Invent::open);
    EXPECT_EQ(Invent::hp, 120);
    w.seconds(1.5f);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(MovPlayer::movAct, 1);
    EXPECT_EQ(Pipa::deda, 1);
    EXPECT_EQ(Eixo::ativo, 1);
    EXPECT_EQ(CamPipa::ang, 1);
    EXPECT_EQ(Rabi::onOff, 1);
    // The tail hangs under the kite, a segment between each two points.
    GameObject* p14 = w.scene().findByName("TailPoint14");
    GameObject* kite = w.scene().findByName("MyFullDock");
    ASSERT_TRUE(p14 && kite);
    EXPECT_LT((p14->transform().position() - kite->transform().position()).magnitude(), 10.0f);
    for (int i = 2; i <= 14; ++i) {
        GameObject* a = w.scene().findByName("TailPoint" + std::to_string(i - 1));
        GameObject* b = w.scene().findByName("TailPoint" + std::to_string(i));
        ASSERT_TRUE(a && b);
        float gap = (a->transform().position() - b->transform().position()).magnitude();
        EXPECT_GT(gap, 0.1f) << i;
        EXPECT_LT(gap, 1.0f) << i;
    }

    Menu::bonus = 3;  // a won duel
    w.seconds(2.3f);
    EXPECT_FLOAT_EQ(Menu::din, 55);
    EXPECT_FLOAT_EQ(Prefs::getFloat("din"), 55);
    w.seconds(3.0f);  // toast, experience, level-up
    EXPECT_EQ(Prefs::getInt("level"), 3);
    EXPECT_EQ(Prefs::getInt("xpNext"), 1000);
    EXPECT_EQ(Prefs::getInt("xp"), 0);
    Menu::din += 7;  // changed after the last save point: not stored

    // Restart: the store is flushed at exit and read again at the next start.
    Prefs::close();
    Prefs::open(w.dataDir());
    Menu::din = 0;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1.0f);
    EXPECT_FLOAT_EQ(Menu::din, 55);
    auto* level = textOf(w, "LevelLabel");
    auto* xp = textOf(w, "XpLabel");
    auto* money = textOf(w, "MoneyLabel");
    ASSERT_TRUE(level && xp && money);
    EXPECT_EQ(level->text(), "3");
    EXPECT_EQ(xp->text(), "0 / 1000");
    EXPECT_EQ(money->text(), "$55.00");
}

// The hit-and-respawn sequence in the city: a long fall puts the player back at the area's point
// with the controls back, and the kite camera watches in slow motion meanwhile.
TEST(InventCity, LongFallRespawnsThePlayer) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1.0f);
    GameObject* player = w.scene().findByName("Player");
    GameObject* resp = w.scene().findByName("AreaResp00");
    ASSERT_TRUE(player && resp);
    Save::playerArea = 0;
    player->transform().setPosition({364, 90, 300});
    bool slowView = false;
    for (int i = 0; i < 60 * 14 && !(slowView && Menu::movOff == 0 && MovPlayer::movAct == 0); ++i) {
        w.frames(1);
        if (Time::timeScale() < 1 && MovPlayer::hitTip == 2) {
            GameObject* overlay = w.scene().findByName("SlowMoOverlay");
            slowView = slowView || (overlay && overlay->activeSelf());
        }
    }
    EXPECT_TRUE(slowView);
    EXPECT_EQ(Menu::movOff, 0);
    EXPECT_LT((player->transform().position() - resp->transform().position()).magnitude(), 1.0f);
}
