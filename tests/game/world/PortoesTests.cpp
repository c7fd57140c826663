// The sliding gates: which entrance opens which gates and which way they slide, the slide frozen by
// the pause, the snap shut and what it leaves, the second map, and the gate sound at the gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/session/Menu.h"
#include "game/world/Portoes.h"

using namespace engine;

namespace {

struct Gates {
    TestWorld w;
    Portoes* p = nullptr;
    AudioSource* aud = nullptr;

    explicit Gates(int map = 1) {
        Menu::stageMap = map;
        Menu::pause = false;
        GameObject& sensor = w.create("PortaoSensor");
        p = &sensor.addComponent<Portoes>();
        for (int g = 1; g <= Portoes::kGates; ++g) {
            const auto& s = Portoes::slides()[static_cast<std::size_t>(g)];
            GameObject& gate = w.create("Portao" + std::to_string(g));
            gate.transform().setPosition(s.axis == 'x' ? Vector3{s.closed, 22, 480} : Vector3{200, 22, s.closed});
            p->gt[static_cast<std::size_t>(g)] = &gate.transform();
        }
        GameObject& sound = w.create("PortaoSom");
        p->soundT = &sound.transform();
        aud = p->aud = &sound.addComponent<AudioSource>();
        p->som[0] = AudioClip::make("PortaoSlide", 1.4f);
        w.awake();
    }
    ~Gates() { Menu::stageMap = 0; Menu::pause = false; }

    Collider& zone(const std::string& name) {
        if (GameObject* g = w.scene().findByName(name)) return *g->getComponent<BoxCollider>();
        return w.create(name).addComponent<BoxCollider>();
    }
    void enter(const std::string& name) { p->onTriggerEnter(zone(name)); }
    void leave(const std::string& name) { p->onTriggerExit(zone(name)); }

    float at(int g) const {
        const auto& s = Portoes::slides()[static_cast<std::size_t>(g)];
        const Vector3 v = p->gt[static_cast<std::size_t>(g)]->position();
        return s.axis == 'x' ? v.x : v.z;
    }
    float closed(int g) const { return Portoes::slides()[static_cast<std::size_t>(g)].closed; }
    float open(int g) const { return Portoes::slides()[static_cast<std::size_t>(g)].open; }
};

}  // namespace

// Each entrance moves its own gates toward their open coordinates and no other gate; the double
// gates' halves slide apart. They never pass the open coordinate, and leaving closes them again.
TEST(Portoes, EachEntranceOpensItsOwnGates) {
    const struct {
        const char* entrance;
        int number;
        std::vector<int> gates;
    } table[] = {{"Ent01", 1, {1}}, {"Ent02", 2, {2}}, {"Ent03", 3, {3}},  {"Ent04", 4, {4}},      {"Ent05", 5, {5}},
                 {"Ent06", 6, {6}}, {"Ent07", 7, {7}}, {"Ent08", 8, {8, 9}}, {"Ent10", 10, {10, 11}}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.entrance);
        Gates g;
        g.p->setEnabled(true);
        g.enter(row.entrance);
        EXPECT_EQ(g.p->entrance(), row.number);
        g.w.seconds(12);
        for (int k = 1; k <= Portoes::kGates; ++k) {
            const bool opens = std::find(row.gates.begin(), row.gates.end(), k) != row.gates.end();
            EXPECT_NEAR(g.at(k), opens ? g.open(k) : g.closed(k), 0.05f) << "gate " << k;
        }
        g.leave(row.entrance);
        EXPECT_EQ(g.p->entrance(), 0);
        g.w.seconds(12);
        for (int k : row.gates) EXPECT_NEAR(g.at(k), g.closed(k), 0.05f) << "gate " << k;
    }
    // The double gates move in opposite directions: 8 to smaller z, 9 to larger.
    Gates g;
    g.p->setEnabled(true);
    g.enter("Ent08");
    g.w.seconds(0.5f);
    EXPECT_LT(g.at(8), g.closed(8));
    EXPECT_GT(g.at(9), g.closed(9));
    EXPECT_EQ(Portoes::entranceOf(Tag("Ent09")), 0);
    EXPECT_EQ(Portoes::entranceOf(Tag("Gates")), 0);
}

// A disabled component reacts to the entrances but slides nothing; the pause freezes a slide in the
// middle, and it resumes from there.
TEST(Portoes, SlidesOnlyWhileEnabledAndNotPaused) {
    Gates g;
    g.p->setEnabled(false);
    g.enter("Ent04");
    g.w.seconds(1);
    EXPECT_EQ(g.p->entrance(), 4);
    EXPECT_FLOAT_EQ(g.at(4), g.closed(4));
    g.p->setEnabled(true);
    g.w.seconds(0.5f);
    const float mid = g.at(4);
    EXPECT_LT(mid, g.closed(4) - 0.5f);
    EXPECT_GT(mid, g.open(4) + 0.5f);
    Menu::pause = true;
    g.w.seconds(1);
    EXPECT_FLOAT_EQ(g.at(4), mid);
    Menu::pause = false;
    g.w.seconds(0.5f);
    EXPECT_LT(g.at(4), mid - 0.2f);
}

// Leaving an entrance while standing in another one closes both; the snap puts every gate on its
// closed coordinate at once and leaves the entrance, so an enabled component slides it open again.
TEST(Portoes, TheSnapShutsEveryGateAndLeavesTheEntrance) {
    Gates g;
    g.p->setEnabled(true);
    g.enter("Ent06");
    g.enter("Ent07");
    g.leave("Ent06");
    EXPECT_EQ(g.p->entrance(), 0);

    g.enter("Ent10");
    g.w.seconds(3);
    EXPECT_LT(g.at(10), g.closed(10) - 1);
    g.enter("RespTrig");
    EXPECT_FLOAT_EQ(g.at(10), g.closed(10));
    EXPECT_FLOAT_EQ(g.at(11), g.closed(11));
    EXPECT_FALSE(g.aud->enabled());
    EXPECT_EQ(g.p->entrance(), 10);
    g.w.seconds(1);
    EXPECT_LT(g.at(10), g.closed(10) - 1) << "still in the entrance: it opens again";
    g.leave("Gates");
    EXPECT_FLOAT_EQ(g.at(10), g.closed(10));
}

// On the second map nothing slides and the respawn trigger moves nothing; leaving "Gates" still snaps.
TEST(Portoes, TheSecondMapNeverSlides) {
    Gates g(2);
    g.p->setEnabled(true);
    g.p->gt[3]->setPosition(Vector3{200, 22, 258});
    g.enter("Ent03");
    g.w.seconds(3);
    EXPECT_FLOAT_EQ(g.at(3), 258);
    g.enter("RespTrig");
    EXPECT_FLOAT_EQ(g.at(3), 258);
    g.leave("Gates");
    EXPECT_FLOAT_EQ(g.at(3), g.closed(3));
}

// The gate sound moves to the opening gate (the first half of a double gate) and plays 0.2 s after
// the entry; on an exit it plays where it stands.
TEST(Portoes, TheGateSoundPlaysAtTheGate) {
    Gates g;
    g.enter("Ent10");
    EXPECT_TRUE(g.aud->enabled());
    EXPECT_NEAR(Vector3::Distance(g.p->soundT->position(), g.p->gt[10]->position()), 0, 1e-4f);
    g.w.seconds(0.1f);
    EXPECT_FALSE(g.aud->isPlaying());
    g.w.seconds(0.15f);
    EXPECT_TRUE(g.aud->isPlaying());
    g.aud->stop();
    const Vector3 where = g.p->soundT->position();
    g.leave("Ent10");
    g.w.seconds(0.25f);
    EXPECT_TRUE(g.aud->isPlaying());
    EXPECT_NEAR(Vector3::Distance(g.p->soundT->position(), where), 0, 1e-4f);
}
