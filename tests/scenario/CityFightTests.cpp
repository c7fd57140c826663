// The kite fight in the real city scenes, as a player meets it: tails that a line flown through
// them cuts, and tangles that hold until the tug-of-war decides them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "QuietSky.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/BotEixo.h"
#include "game/bots/control/BotPip.h"
#include "game/bots/tail/BotRabi.h"
#include "game/kite/Eixo.h"
#include "game/kite/Linha.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/session/X1arena.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/FightLayout.h"

using engine::Vector3;

namespace {

// A city whose bots never attack: a difficulty of 0 gives them no attack permissions. It is below
// every choice, so it is set once the gameplay page has loaded the stored one (in the second frame).
void loadQuietCity(TestWorld& w, const char* map) {
    engine::Prefs::setInt("defGp", 1);
    engine::Prefs::setInt("dif", 2);
    EXPECT_TRUE(w.loadScene(map));
    w.frames(2);
    EXPECT_EQ(Menu::dif, 2) << "the stored difficulty is loaded";
    Menu::dif = 0;
}

// On foot with the controls on (as the start-location chooser leaves the player): the kite button,
// the launch, and the line let out for a while.
void launchKite(TestWorld& w, float letOut) {
    MovPlayer::movAct = 0;
    Menu::movOff = 0;
    w.seconds(0.5f);
    w.press("@MovPlayer::InventOn");
    w.seconds(0.5f);
    w.press("@Invent::InvReady");
    w.seconds(0.5f);
    w.down("LetOut");
    w.seconds(letOut);
    w.up("LetOut");
    w.seconds(0.5f);
}

// The component of one role of bot `id`.
template <class Role>
Role* roleOf(TestWorld& w, int id) {
    for (Role* r : w.scene().findComponents<Role>())
        if (r->botId() == id) return r;
    return nullptr;
}

// A city with the player's kite up on a long line and the bots left to themselves.
struct Fight {
    TestWorld w;
    Linha* line = nullptr;
    Eixo* eixo = nullptr;
    std::array<BotEixo*, 13> control{};
    std::array<BotRabi*, 13> tail{};

    explicit Fight(const char* map, float letOut) {
        loadQuietCity(w, map);
        Invent::hpSave = 100;
        w.seconds(2);
        launchKite(w, letOut);
        line = w.scene().findComponent<Linha>();
        eixo = w.scene().findComponent<Eixo>();
        for (int id : bots::kIds) {
            control[static_cast<std::size_t>(id)] = roleOf<BotEixo>(w, id);
            tail[static_cast<std::size_t>(id)] = roleOf<BotRabi>(w, id);
        }
    }

    // Across the player's line, level: the way a line swept sideways moves.
    Vector3 across() const {
        Vector3 d = line->col[24]->position() - line->col[0]->position();
        d.y = 0;
        return Vector3::Cross(Vector3::up(), d).normalized();
    }
    // Holds bot `id`'s kite still on its rod (parallel to the player's, so its line runs well above
    // the player's line) with its tail hanging `side` units across from point k of the player's
    // line, tail point `at` (a fraction of a point, 0 the root .. 10 the tip) level with the line.
    void hangTailBeside(int id, int k, float side, float at) {
        sendCityBotsAway(w.scene(), id);
        BotEixo& c = *control[static_cast<std::size_t>(id)];
        const BotRabi& t = *tail[static_cast<std::size_t>(id)];
        c.setEnabled(false);
        c.eixoA->setRotation(eixo->eixoIni->rotation());
        Vector3 end = c.eixoZ->localPosition();
        end.z = Eixo::dist;
        c.eixoZ->setLocalPosition(end);
        const int a = static_cast<int>(at);
        for (int settle = 0; settle < 4; ++settle) {
            const Vector3 target = line->col[static_cast<std::size_t>(k)]->position() + across() * side;
            const Vector3 p = Vector3::Lerp(t.rab[a]->position(), t.rab[a + 1]->position(), at - a);
            c.transform().setPosition(c.transform().position() + (target - p));
            w.seconds(1.0f);
        }
    }
    // Sweeps the player (and with the hand the whole line and kite) across by `step` each physics
    // step, `steps` times or until `done` holds.
    template <class Done>
    void sweepLine(float step, int steps, Done done) {
        engine::Transform& player = w.scene().findByName("Player")->transform();
        const Vector3 d = across() * step;
        for (int i = 0; i < steps && !done(); ++i) {
            player.setPosition(player.position() + d);
            w.steps(1);
        }
    }
    // A bot flying its kite with its whole tail (bot-against-bot fights may have cut some down).
    int flyingBot() const {
        for (int id : {4, 3, 2, 5, 7, 9, 1})
            if (bb(id).deda == 1 && bb(id).ativo == 1 && bb(id).cut == 0) return id;
        return 0;
    }
    void waitForSecondOfParity(int parity) {
        const int now = Menu::clockS;
        for (int i = 0; i < 200 && (Menu::clockS == now || Menu::clockS % 2 != parity); ++i) w.steps(1);
    }
};

}  // namespace

// A player's line flown through a bot's tail on an odd clock second cuts it, in both maps: the
// tail's colliders cover its whole drawn ribbon, out to the tip, however fast the line passes.
TEST(CityFight, ALineFlownThroughABotsTailCutsIt) {
    for (const char* map : {"DedaW01", "DedaStage02"}) {
        SCOPED_TRACE(map);
        Fight f(map, 8);
        ASSERT_EQ(Eixo::ativo, 1);
        const int id = f.flyingBot();
        ASSERT_NE(id, 0);
        BotRabi& tail = *f.tail[id];
        // The player holds the kite still (no sway), and the line meets the ribbon between points 9
        // and 10, the outer end of the tail.
        f.eixo->setEnabled(false);
        f.hangTailBeside(id, 20, 4, 9.5f);
        EXPECT_EQ(bb(id).cut, 0) << "the tail hangs clear of the line";
        // The line meets the tail past point 8 (the middle of its last collider).
        const float lineY = f.line->col[20]->position().y;
        ASSERT_LT(tail.rab[10]->position().y, lineY + 0.5f);
        ASSERT_GT(tail.rab[8]->position().y, lineY);
        // Every piece of the drawn ribbon, from the kite to the tip, is inside one of the tail's
        // colliders, within the reach of a line segment crossing it.
        const std::vector<engine::Vector3>& ribbon = tail.linR->positions();
        std::vector<engine::Collider*> hits;
        for (std::size_t q = 0; q + 1 < ribbon.size(); ++q)
            for (int part = 0; part <= 4; ++part) {
                const Vector3 at = Vector3::Lerp(ribbon[q], ribbon[q + 1], part / 4.0f);
                engine::Physics::overlapSphere(at, 0.2f, hits);
                const bool met = std::any_of(hits.begin(), hits.end(), [&](engine::Collider* h) {
                    return std::find(tail.colRabi.begin(), tail.colRabi.end(), h) != tail.colRabi.end();
                });
                EXPECT_TRUE(met) << "ribbon between points " << q << " and " << q + 1 << " at " << part << "/4";
            }
        f.waitForSecondOfParity(1);
        // 0.5 units a step: faster than the line near a flying kite moves.
        f.sweepLine(0.5f, 20, [id] { return bb(id).cut == 1; });
        EXPECT_EQ(bb(id).cut, 1);
        EXPECT_EQ(Eixo::embol, 0);
        EXPECT_EQ(f.line->losses(), 0) << "the bot's line passed well above the player's";
        f.eixo->setEnabled(true);
    }
}

// A tail caught in the middle of the player's line (an even clock second) holds the two kites
// together, the bot reeling in and both rods turning, until the tug-of-war decides: for as long as
// the bar neither fills nor empties it holds, and the player's taps then win it.
TEST(CityFight, AMidLineTangleWithACityBotLastsUntilTheTugOfWarResult) {
    Fight f("DedaW01", 25);
    ASSERT_EQ(Eixo::ativo, 1);
    // The lowest point of the line's outer half at fighting height (a knot below 38 slips off).
    int k = 10;
    while (k < 20 && f.line->col[static_cast<std::size_t>(k)]->position().y < 45) ++k;
    ASSERT_LT(k, 20) << "the line reaches fighting height, length " << Eixo::dist;
    const int id = f.flyingBot();
    ASSERT_NE(id, 0);
    f.hangTailBeside(id, k, 4, 5);
    f.waitForSecondOfParity(0);
    f.sweepLine(0.5f, 20, [] { return Eixo::embol != 0; });
    ASSERT_EQ(Eixo::embol, id) << "cut " << bb(id).cut << " second " << Menu::clockS;
    // The bot flies again: its control reels its line in while the tangle holds.
    f.control[id]->setEnabled(true);
    // Three seconds of a tug-of-war that neither side wins (the player taps only to keep the bar off
    // the bottom): the knot holds all the while, it does not sink low as the rods turn toward it.
    for (int i = 0; i < 150; ++i) {
        if (f.eixo->barDuel->fillAmount() < 0.3f) f.w.press("@Eixo::puxEmbol");
        f.w.steps(1);
        ASSERT_EQ(Eixo::embol, id) << "held " << i << " steps; knot at " << f.eixo->embP[0]->position().y << " escape "
                                   << Eixo::escape << " bot line " << bb(id).distLin << " player " << Pipa::deda << " bar "
                                   << f.eixo->barDuel->fillAmount();
    }
    EXPECT_GT(f.eixo->embP[0]->position().y, 40) << "the knot stays up where kites fight";
    // Then the player's taps win it. Counted from here: another bot's line may have crossed the
    // player's while the tangle held.
    const int wins = f.line->wins();
    for (int i = 0; i < 30 && f.line->wins() == wins; ++i) {
        f.w.press("@Eixo::puxEmbol");
        f.w.steps(2);
        if (f.line->wins() == wins) ASSERT_EQ(Eixo::embol, id);
    }
    EXPECT_EQ(f.line->wins(), wins + 1) << "the tug-of-war won, once";
    EXPECT_EQ(bb(id).deda, -1) << "the bot's line is cut";
    EXPECT_EQ(f.line->losses(), 0);
}

// The duel opponent's kite lost with no duel running (so nothing respawns it) comes down onto the
// street and lies there, in both maps.
TEST(CityFight, TheDuelOpponentsLostKiteLandsOnTheStreet) {
    for (const char* map : {"DedaW01", "DedaStage02"}) {
        SCOPED_TRACE(map);
        TestWorld w;
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(1);
        BotPip* pro = roleOf<BotPip>(w, bots::kDuelId);
        ASSERT_NE(pro, nullptr);
        pro->Retomada();
        w.steps(2);
        bb(bots::kDuelId).deda = -1;
        w.steps(1);
        engine::Transform& kite = pro->fullDock->transform();
        ASSERT_EQ(kite.parent(), nullptr) << "the lost kite comes off its rod";
        kite.setPosition(kite.position() + Vector3{0, 30, 0});  // lost up at fighting height
        float lowest = kite.position().y;
        for (int i = 0; i < 50 * 60 && !pro->part[1]->activeSelf(); ++i) {
            w.steps(1);
            lowest = std::min(lowest, kite.position().y);
        }
        ASSERT_TRUE(pro->part[1]->activeSelf()) << "landed, its clone lies on the ground";
        EXPECT_GE(lowest, 20.9f);
        w.seconds(3);  // the clone settles
        EXPECT_TRUE(pro->part[1]->activeSelf());
        EXPECT_NEAR(pro->clone->position().y, 21.0f, 1.0f);
    }
}

// Fast travel to a far area brings the city bots along: once the player's kite is up there, several
// bot kites fly within attack range of it (50), in both maps, without any bot attacking.
TEST(CityFight, AfterFastTravelToAFarAreaBotKitesFlyWithinAttackRange) {
    for (const char* map : {"DedaW01", "DedaStage02"}) {
        SCOPED_TRACE(map);
        TestWorld w;
        loadQuietCity(w, map);  // no attacks: the bots' kites fly where their places put them
        w.seconds(5);           // past the session start's own chooser
        MovPlayer::movAct = 0;
        Menu::movOff = 0;
        w.seconds(0.5f);
        const int from = Save::playerArea;
        ASSERT_GE(from, 1);
        // The farthest area from the start, by its start location.
        const scenes::city::Layout& L = std::string(map) == "DedaW01" ? scenes::city::layoutMap1() : scenes::city::layoutMap2();
        int far = from;
        for (int n = 1; n <= 12; ++n)
            if (Vector3::Distance(L.areas[n - 1].start, L.areas[from - 1].start) >
                Vector3::Distance(L.areas[far - 1].start, L.areas[from - 1].start))
                far = n;
        w.press("@Optz::FastTravel");
        w.frames(2);
        // Through the chooser the shorter way round to the far area's start location.
        const int ahead = (far - from + 12) % 12;
        for (int k = 0; k < std::min(ahead, 12 - ahead); ++k) {
            w.press(ahead <= 6 ? "@Optz::LocalVai" : "@Optz::LocalVem");
            w.seconds(0.5f);

        }
        w.press("@Optz::Escolhido");
        w.seconds(1.5f);
        ASSERT_EQ(Save::playerArea, far);
        // A bot line that crosses the rising kite is a contest; the player's line outlasts every one
        // here, so the kite stays up to be measured against.
        Invent::hp = Invent::hpSave = 1000;
        launchKite(w, 10);
        ASSERT_EQ(Eixo::ativo, 1);
        const Eixo* eixo = w.scene().findComponent<Eixo>();
        std::array<bool, 11> inRange{};
        for (int f = 0; f < 60 * 15; ++f) {
            w.frames(1);
            for (BotEixo* e : w.scene().findComponents<BotEixo>()) {
                const int id = e->botId();
                if (!bots::isCityBot(id) || bb(id).deda != 1 || bb(id).ativo != 1) continue;
                if (Vector3::Distance(e->eixoZ->position(), eixo->eixoFim->position()) < 50) inRange[id] = true;
            }
        }
        int several = 0;
        for (bool b : inRange) several += b ? 1 : 0;
        EXPECT_GE(several, 4) << "bot kites within attack range after travelling from area " << from << " to " << far;
    }
}

// A bot kite left alone (the other bots' kites down) flies its usual lines for two minutes at its
// place in the start area without losing its line to a building or a tree, in both maps.
TEST(CityFight, ABotKiteLeftAloneKeepsItsLine) {
    for (const char* map : {"DedaW01", "DedaStage02"}) {
        SCOPED_TRACE(map);
        TestWorld w;
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(2);
        const int id = 1;
        for (int other = 2; other <= 10; ++other) bb(other).ativo = 0;  // their kites rest at the hand
        BotEixo* control = roleOf<BotEixo>(w, id);
        ASSERT_NE(control, nullptr);
        float longest = 0, highest = 0;
        for (int f = 0; f < 60 * 120 && bb(id).deda == 1; ++f) {
            w.frames(1);
            longest = std::max(longest, bb(id).distLin);
            highest = std::max(highest, control->eixoZ->position().y);
        }
        EXPECT_EQ(bb(id).deda, 1) << "lost its line, " << longest << " long at most";
        EXPECT_GT(longest, 50) << "it flew its usual lines";
        EXPECT_GT(highest, 55);
    }
}

// A player who accepts a duel and then stands idle (no kite launched) gives the opponent nothing to
// fight: the opponent's kite flies in the open sky of the arena and its line meets no scenery, so
// the idle player scores nothing in two minutes, in both maps.
TEST(CityFight, AnIdlePlayerInADuelDoesNotScore) {
    for (const char* map : {"DedaW01", "DedaStage02"}) {
        SCOPED_TRACE(map);
        TestWorld w;
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(1);
        engine::GameObject* av = w.scene().findByName("Player");
        ASSERT_TRUE(av);
        // Into the opponent's first spawn zone, which brings it there, and up to it.
        const scenes::city::ProZone& zone = scenes::city::fightLayout(std::string(map) == "DedaW01" ? 1 : 2).proZones.front();
        av->transform().setPosition(zone.spot + Vector3{0, 0.05f, -8});
        w.seconds(0.5f);
        for (int i = 0; i < 100 && !w.scene().findByName("X1Dialog")->activeSelf(); ++i) {
            engine::Transform& t = av->transform();
            t.setPosition(t.position() + (zone.spot + Vector3{0, 0.05f, 0} - t.position()) * 0.05f);
            w.steps(1);
        }
        ASSERT_TRUE(w.scene().findByName("X1Dialog")->activeSelf()) << "the challenge";
        w.press("X1Accept");
        X1arena* ref = w.scene().findComponent<X1arena>();
        ASSERT_TRUE(ref);
        float highest = 0;
        for (int f = 0; f < 60 * 120 && X1arena::final == 0; ++f) {
            w.frames(1);
            highest = std::max(highest, bb(bots::kDuelId).distLin);
        }
        EXPECT_EQ(ref->pointsA(), 0) << "the opponent's line lost to scenery";
        EXPECT_GT(highest, 30) << "the opponent flew its kite";
        ref->CancelX1();
        w.seconds(8);
    }
}
