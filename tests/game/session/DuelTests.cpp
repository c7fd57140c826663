#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/bots/BotBlackboard.h"
#include "game/frontend/GamePlay.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"
#include "game/session/ProAi.h"
#include "game/session/Save.h"
#include "game/session/X1arena.h"
#include "game/world/ExCol.h"
#include "game/world/Piso.h"

using namespace engine;

namespace {

// The duel as the city wires it, reduced to what the challenge and the referee touch: the player
// with its reach collider, the opponent with its trigger and its look, the arena with its spots and
// the duel HUD's objects and labels.
struct DuelRig {
    TestWorld w;
    GameObject* player;
    GameObject* opponent;
    ProAi* pro;
    X1arena* ref;
    GameObject* dialog;
    std::array<GameObject*, 5> pack{};
    std::array<ui::Text*, 8> txt{};
    ui::Image* bar;
    std::vector<MaterialRef> proLook, botLook4, botLook5;
    std::array<GameObject*, 3> shirts{};
    int jingles = 0;

    explicit DuelRig(int area = 3) {
        GamePlay::ling = 1;
        Save::playerArea = area;
        player = &w.create("Player");
        auto& reach = w.create("AuxInv", player);
        reach.addComponent<SphereCollider>().setIsTrigger(true);
        reach.addComponent<Rigidbody>().setIsKinematic(true);
        opponent = &w.create("ProRig");
        opponent->transform().setPosition({0, 0, 50});
        auto& talk = w.create("ProTalk", opponent);
        talk.addComponent<SphereCollider>().setIsTrigger(true);
        talk.addComponent<Rigidbody>().setIsKinematic(true);
        pro = &talk.addComponent<ProAi>();
        dialog = &w.create("X1Dialog");
        dialog->setActive(false);
        pro->x1Diag = {dialog};
        pro->proArea.assign(31, nullptr);
        pro->proArea[0] = &opponent->transform();
        for (auto* look : {&proLook, &botLook4, &botLook5})
            for (int k = 0; k < 4; ++k) look->push_back(Material::create("m" + std::to_string(k), Color{0.1f * k, 0, 0, 1}));
        for (int k = 0; k < 4; ++k) {
            botLook4[static_cast<std::size_t>(k)]->setColor(Color{0.4f, 0.1f * k, 0, 1});
            botLook5[static_cast<std::size_t>(k)]->setColor(Color{0.5f, 0, 0.1f * k, 1});
        }
        pro->matSkin = proLook;
        pro->bSkin[4] = botLook4;
        pro->bSkin[5] = botLook5;
        pro->pele = {"Bare", "Shirt"};
        for (auto& sh : shirts) sh = &w.create("Shirt");
        pro->camisa = {shirts[0], shirts[1], shirts[2]};
        button("Accept", [this] { pro->Gox1(); }, "ProAi::Gox1");

        auto& refGo = w.create("X1arena");
        ref = &refGo.addComponent<X1arena>();
        auto& root = w.create("ArenaRoot");
        ref->centro = &w.create("Centre", &root).transform();
        ref->local.assign(13, nullptr);
        ref->local[0] = &root.transform();
        for (int n = 1; n <= 12; ++n) {
            auto& spot = w.create("Arena" + std::to_string(n));
            spot.transform().setPosition({100.0f * n, 21, 0});
            ref->local[static_cast<std::size_t>(n)] = &spot.transform();
        }
        ref->player = {nullptr, &player->transform(), &opponent->transform()};
        auto& mine = w.create("PlayerSpot", &root);
        auto& theirs = w.create("ProSpot", &root);
        theirs.transform().setLocalPosition({14, 0, 6});
        ref->pos = {nullptr, &mine.transform(), &theirs.transform()};
        for (auto& p : pack) {
            p = &w.create("Pack");
            p->setActive(false);
        }
        ref->x1pack = {pack[0], pack[1], pack[2], pack[3], pack[4]};
        for (auto& t : txt) t = &w.create("Txt").addComponent<ui::Text>();
        ref->txt = {txt[0], txt[1], txt[2], txt[3], txt[4], txt[5], txt[6], txt[7]};
        ref->cor = {Color::white(), Color::white(), Color{1, 1, 0, 1}, Color{0, 1, 0, 1}, Color{1, 0, 0, 1}, Color{1, 0.5f, 0, 1}};
        bar = &w.create("Bar").addComponent<ui::Image>();
        ref->barraX = bar;
        ref->fxMusic = Template("Jingle", [this](Scene& s) -> GameObject& {
            ++jingles;
            return s.create("Jingle");
        });
        button("Abandon", [this] { ref->CancelX1(); }, "X1arena::CancelX1");
        w.awake();
    }
    void button(const std::string& n, std::function<void()> fn, const char* method) {
        auto& g = w.create(n);
        ui::ensureRectTransform(g);
        g.addComponent<ui::Button>().onClick.bind(method, std::move(fn));
    }
    // The player stays on the arena's start spot (inside the circle) unless a test walks away.
    void accept() { w.press("Accept"); }
    // Runs the duel until the next round opens its headline (round number n), at frame time dt.
    bool untilRound(int n, float dt, float limit = 20) {
        for (float t = 0; t < limit; t += dt) {
            if (ref->roundNow() >= n) return true;
            w.frames(1, dt);
        }
        return ref->roundNow() >= n;
    }
    // A round result written as the player's line contests write it, held for a few frames.
    void result(int r, float dt) {
        X1arena::x1win = r;
        w.frames(3, dt);
    }
};

}  // namespace

// Accepting a city bot's challenge: the opponent's control takes over 0.8 s later, the arena goes to
// the player's area, the placement puts the player on its spot behind the bars, the intro ends at
// 3 s, five won rounds (each counted once) win the duel with "+ $ 25" and the bonus a second later,
// and the 7.2 s closing hands the city back.
TEST(Duel, FullDuelToFivePointsAgainstAChallengedCityBot) {
    DuelRig r(3);
    Piso::botX1 = 4;
    r.accept();
    EXPECT_EQ(Pipa::x1, 1);
    r.w.frames(2);
    EXPECT_EQ(Menu::movOff, 1) << "placement: controls off";
    EXPECT_EQ(r.ref->roundNow(), 0);
    EXPECT_TRUE(r.txt[0]->text() == "Start X1");
    EXPECT_TRUE(r.ref->local[0]->position() == Vector3(300, 21, 0)) << "the arena is at the player's area";
    r.w.seconds(0.8f);
    EXPECT_EQ(ProAi::x1, 1);
    EXPECT_EQ(Proeixo::ativo, 1);
    r.w.seconds(0.8f);
    EXPECT_TRUE(r.player->transform().position() == Vector3(300, 21, 0)) << "on the start spot at 1.5 s";
    EXPECT_TRUE(r.opponent->transform().position() == Vector3(314, 21, 6));
    // Bot 4's look: texture with shirt, the shirts shown, four colours.
    EXPECT_EQ(r.proLook[0]->mainTexture(), "Shirt");
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(r.proLook[static_cast<std::size_t>(k)]->color() == r.botLook4[static_cast<std::size_t>(k)]->color());
    ASSERT_TRUE(r.untilRound(1, 1.0f / 60));
    EXPECT_NEAR(r.ref->timeIniNow(), 3, 1e-4);
    r.w.seconds(0.2f);
    EXPECT_EQ(Menu::movOff, 0);
    EXPECT_EQ(r.txt[0]->text(), "Round");
    EXPECT_EQ(r.txt[1]->text(), "1");

    for (int p = 1; p <= 5; ++p) {
        // Odd rounds are won during the round headline, which keeps showing over the result; even
        // rounds after the headlines, where the result shows its own.
        const bool afterHeadlines = p % 2 == 0;
        if (afterHeadlines) r.w.seconds(6.1f);
        r.result(1, 1.0f / 60);
        r.result(-1, 1.0f / 60);  // a flip while the result shows is not counted
        r.result(1, 1.0f / 60);
        EXPECT_EQ(r.ref->pointsA(), p);
        EXPECT_EQ(r.ref->pointsB(), 0);
        if (p < 5) {
            EXPECT_EQ(r.txt[0]->text(), afterHeadlines ? "Round won" : "Round") << "round " << p;
            EXPECT_EQ(r.ref->animTxtNow(), afterHeadlines ? 3 : 1) << "round " << p;
            ASSERT_TRUE(r.untilRound(p + 1, 1.0f / 60));
            EXPECT_EQ(X1arena::x1win, 0);
        }
    }
    EXPECT_EQ(X1arena::final, 1);
    EXPECT_EQ(r.txt[0]->text(), "Winner");
    EXPECT_EQ(r.txt[1]->text(), "+ $ 25");
    EXPECT_EQ(r.jingles, 1);
    EXPECT_TRUE(r.pack[4]->activeSelf()) << "the closing panel";
    // The closing, from the fifth win (about 3 frames ago).
    r.w.seconds(0.95f);
    EXPECT_EQ(Menu::bonus, 3);
    EXPECT_EQ(ProAi::x1, 1);
    r.w.seconds(1.05f);
    EXPECT_EQ(ProAi::x1, 0);
    r.w.seconds(2.0f);
    EXPECT_EQ(Menu::movOff, 1);
    EXPECT_NEAR(r.bar->fillAmount(), 4.13f / 5, 0.03f);
    r.w.seconds(1.5f);
    EXPECT_EQ(Pipa::x1, -1);
    r.w.frames(1);
    EXPECT_EQ(Piso::botX1, 0);
    EXPECT_EQ(r.proLook[0]->mainTexture(), "Shirt") << "its own look back";
    EXPECT_FALSE(r.pack[4]->activeSelf());
    r.w.seconds(1.5f);
    EXPECT_EQ(Menu::movOff, 0);
    r.w.seconds(0.2f);
    EXPECT_EQ(Pipa::x1, 0);
    EXPECT_FALSE(Save::x1Load);
    EXPECT_EQ(X1arena::final, 0);
    EXPECT_TRUE(r.ref->local[0]->position() == Vector3(240, 0, 10)) << "parked again";
}

// The referee's one-shots hold at any frame rate: the placement starts once as the intro begins,
// and each round result counts once, even when a frame is longer than 0.1 s.
TEST(Duel, PlacementAndResultsDoNotDependOnTheFrameTime) {
    for (float dt : {1.0f / 240, 1.0f / 30, 0.12f, 0.2f}) {
        DuelRig r(5);
        Piso::botX1 = 5;
        r.player->transform().setPosition({-50, 0, -50});
        r.accept();
        int offs = 0;
        int last = Menu::movOff;
        for (float t = 0; t < 3.05f; t += dt) {
            r.w.frames(1, dt);
            offs += Menu::movOff == 1 && last == 0;
            last = Menu::movOff;
        }
        EXPECT_TRUE(r.player->transform().position() == Vector3(500, 21, 0)) << "placed, dt " << dt;
        ASSERT_TRUE(r.untilRound(1, dt)) << dt;
        EXPECT_EQ(r.proLook[0]->mainTexture(), "Bare") << "bot 5 wears no shirt";
        EXPECT_FALSE(r.shirts[0]->activeSelf());
        EXPECT_TRUE(r.proLook[3]->color() == Color(0.3f, 0, 0, 1)) << "three colours only";
        for (int p = 1; p <= 5; ++p) {
            r.result(-1, dt);
            EXPECT_EQ(r.ref->pointsB(), p) << "dt " << dt;
            if (p < 5) {
                ASSERT_TRUE(r.untilRound(p + 1, dt)) << "dt " << dt;
            }
        }
        EXPECT_EQ(r.ref->pointsA(), 0);
        EXPECT_EQ(X1arena::final, -1);
        EXPECT_EQ(r.txt[0]->text(), "Defeat");
        EXPECT_EQ(offs, 1) << "one placement's controls-off during the intro, dt " << dt;
    }
}

// Abandon and accept pressed at the wrong time do nothing: abandon outside a duel or during its
// closing, accept during a duel or its closing.
TEST(Duel, AbandonAndAcceptAtTheWrongTimeDoNothing) {
    DuelRig r(2);
    r.w.press("Abandon");
    r.w.frames(2);
    EXPECT_EQ(Pipa::x1, 0);
    EXPECT_EQ(X1arena::final, 0);
    EXPECT_EQ(r.jingles, 0);

    r.accept();
    ASSERT_TRUE(r.untilRound(1, 1.0f / 60));
    r.w.press("Accept");  // a second acceptance mid-duel
    for (int p = 1; p <= 5; ++p) {
        r.result(1, 1.0f / 60);
        if (p < 5) {
            ASSERT_TRUE(r.untilRound(p + 1, 1.0f / 60));
        }
    }
    ASSERT_EQ(X1arena::final, 1);
    r.w.seconds(1);
    r.w.press("Abandon");  // during the closing: the win stands, no second closing
    EXPECT_EQ(X1arena::final, 1);
    EXPECT_EQ(r.jingles, 1);
    r.w.seconds(1.5f);
    r.w.press("Accept");  // 2.5 s into the closing
    r.w.seconds(3.3f);
    ASSERT_EQ(Pipa::x1, -1);
    r.w.press("Accept");  // in its last part
    r.w.seconds(2);
    EXPECT_EQ(Pipa::x1, 0);
    EXPECT_EQ(ProAi::x1, 0) << "no acceptance during the closing left the opponent duelling";
    r.w.seconds(8);
    EXPECT_EQ(Pipa::x1, 0);
    EXPECT_EQ(Menu::movOff, 0);
    // Idle again, the challenge works.
    r.accept();
    EXPECT_EQ(Pipa::x1, 1);
}

// Out of the circle on foot the countdown runs from the intro's third second and abandons the duel
// after 9 s; in kite mode it freezes with the warning hidden. Abandoning shows no defeat headline
// but sets the losing outcome.
TEST(Duel, LeavingTheCircleOnFootAbandonsAfterNineSeconds) {
    DuelRig r(4);
    Piso::botX1 = 2;
    r.accept();
    r.w.seconds(1.6f);  // placed
    r.player->transform().setPosition({400, 21, 10});  // 10 from the centre
    r.w.seconds(0.3f);
    EXPECT_FLOAT_EQ(r.ref->tempoSairNow(), 9) << "not before 2 s of intro";
    EXPECT_FALSE(r.pack[3]->activeSelf());
    // The round headline holds the countdown at 9; the combat headline lets it run.
    ASSERT_TRUE(r.untilRound(1, 1.0f / 60));
    r.w.seconds(2.8f);
    r.w.seconds(1);
    EXPECT_NEAR(r.ref->tempoSairNow(), 8, 0.1f);
    EXPECT_TRUE(r.pack[3]->activeSelf()) << "the warning";
    EXPECT_EQ(r.txt[7]->text(), "8");
    MovPlayer::movAct = 1;
    r.w.frames(1);
    const float frozen = r.ref->tempoSairNow();
    r.w.seconds(2);
    EXPECT_FLOAT_EQ(r.ref->tempoSairNow(), frozen);
    EXPECT_FALSE(r.pack[3]->activeSelf());
    MovPlayer::movAct = 0;
    const std::string before = r.txt[0]->text();
    r.w.seconds(frozen + 0.2f);
    EXPECT_EQ(X1arena::final, -1);
    EXPECT_TRUE(r.pack[4]->activeSelf());
    EXPECT_NE(r.txt[0]->text(), "Defeat");
    EXPECT_EQ(r.jingles, 1);
    r.w.seconds(7.5f);
    EXPECT_EQ(Pipa::x1, 0);
}

// The opponent's dialog opens for the reach collider on foot outside a duel only, and closes when it
// leaves; declining changes nothing else.
TEST(Duel, ChallengeDialogOnFootOnly) {
    for (int mode : {0, 1, 2}) {
        DuelRig r;
        MovPlayer::movAct = mode;
        Time::setTimeScale(0.4f);
        r.player->transform().setPosition({0, 0, 50});
        r.w.seconds(0.1f);
        EXPECT_EQ(r.dialog->activeSelf(), mode == 0) << "mode " << mode;
        if (mode == 0) {
            EXPECT_FLOAT_EQ(Time::timeScale(), 1);
            EXPECT_FALSE(Menu::barOpt);
        }
        r.player->transform().setPosition({0, 0, -50});
        r.w.seconds(0.1f);
        EXPECT_FALSE(r.dialog->activeSelf());
        EXPECT_EQ(Pipa::x1, 0);
        Time::setTimeScale(1);
    }
}

// The open dialog pulses between scale 0.8 and 1, swapping its two sprites at the turns; while
// paused the pulse stops and the opponent's control flag is left alone.
TEST(Duel, DialogPulsesAndPauseStopsTheIdleStep) {
    DuelRig r;
    auto& imgGo = r.w.create("DialogImage", r.dialog);
    auto& img = imgGo.addComponent<ui::Image>();
    img.setSprite(ui::Sprite("A"));
    auto& rect = ui::ensureRectTransform(*r.dialog);
    rect.setLocalScale({1, 1, 1});
    r.pro->img = {&img};
    r.pro->spt = {ui::Sprite("A"), ui::Sprite("B")};
    r.pro->btn = {&rect};
    r.dialog->setActive(true);
    int swaps = 0;
    ui::Sprite last = img.sprite();
    float lo = 1, hi = 0;
    for (int f = 0; f < 60 * 4; ++f) {
        r.w.frames(1);
        swaps += img.sprite() != last;
        last = img.sprite();
        lo = std::min(lo, rect.localScale().x);
        hi = std::max(hi, rect.localScale().x);
        EXPECT_EQ(rect.localScale().z, 0);
    }
    EXPECT_GE(swaps, 4);
    EXPECT_LT(lo, 0.86f);
    EXPECT_GT(lo, 0.8f);
    EXPECT_GT(hi, 0.94f);

    Menu::pause = true;
    Proeixo::ativo = 1;
    const Vector3 held = rect.localScale();
    r.w.seconds(1);
    EXPECT_TRUE(rect.localScale() == held);
    EXPECT_EQ(Proeixo::ativo, 1);
    Menu::pause = false;
    r.w.frames(1);
    EXPECT_EQ(Proeixo::ativo, 0);
}
