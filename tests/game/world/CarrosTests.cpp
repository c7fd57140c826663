// Road traffic: the speed bands on foot and while riding (with the open bounds at 4 and 10), the stand
// while the player was thrown out of the car, the waypoint wrap and the fall guard, laps of the real
// loops of both maps with no car circling a waypoint, the wheels and the engine by visibility, the
// pause, and the horn: once per request, after a pause, and stopped with its car.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Car.h"
#include "game/world/Carros.h"
#include "scenes/city/CityParts.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kH = 0.02f;

// Four cars as the city gives them to the traffic, on a loop of waypoints a test lays out, and a
// camera that sees them unless turned away.
struct TrafficRig {
    TestWorld w;
    Carros* carros = nullptr;
    GameObject* group = nullptr;
    engine::Camera* cam = nullptr;
    std::array<GameObject*, 5> car{};
    std::array<GameObject*, 5> bodyGo{};

    explicit TrafficRig(const std::vector<Vector3>& waypoints) {
        carros = &w.create("TrafficControl").addComponent<Carros>();
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            GameObject& p = w.create("Wp" + std::to_string(i));
            p.transform().setPosition(waypoints[i]);
            carros->wpA.push_back(&p.transform());
        }
        carros->wayPointTotal = static_cast<int>(waypoints.size()) - 1;
        carros->bz.push_back(nullptr);
        for (int k = 1; k <= 9; ++k) carros->bz.push_back(engine::AudioClip::make("Horn" + std::to_string(k), 3.0f));
        group = &w.create("Traffic");
        for (int n = 1; n <= 4; ++n) {
            const auto i = static_cast<std::size_t>(n);
            GameObject& c = w.create("Car" + std::to_string(n), group);
            c.transform().setPosition({1000.0f * static_cast<float>(n), 21, 0});  // far off, until a test puts it
            auto part = [&](const char* name, GameObject* parent, Vector3 at) -> engine::Transform* {
                GameObject& g = w.create(name, parent);
                g.transform().setLocalPosition(at);
                return &g.transform();
            };
            engine::Transform* pivot = part("Pivot", &c, {-0.8f, 0.4f, 1.3f});
            carros->roda[i] = {nullptr, pivot, part("Second", &c, {0.8f, 0.4f, 1.3f}), part("Ahead", &c, {-0.8f, 0.4f, 1.3f}),
                               part("Body", &c, {0, 0.75f, 0})};
            carros->rodaRot[i] = {nullptr, part("Spin1", &pivot->gameObject(), {}), part("Spin2", &c, {-0.8f, 0.4f, -1.3f}),
                                  part("Spin3", &c, {0.8f, 0.4f, -1.3f})};
            bodyGo[i] = &carros->roda[i][4]->gameObject();
            carros->carVejo[i] = &bodyGo[i]->addComponent<engine::MeshRenderer>();
            carros->somDist[i] = &w.create("Range", &c).addComponent<engine::MeshRenderer>();
            auto& engineSrc = c.addComponent<engine::AudioSource>();
            engineSrc.setClip(engine::AudioClip::make("Engine", 1.0f));
            engineSrc.setLoop(true);
            engineSrc.setPlayOnEnable(true);
            engineSrc.setEnabled(false);
            carros->aud[i] = &engineSrc;
            auto& hornSrc = w.create("Horn", &c).addComponent<engine::AudioSource>();
            hornSrc.setEnabled(false);
            carros->hornBz[i] = &hornSrc;
            carros->carGo[i] = &c;
            carros->carT[i] = &c.transform();
            carros->trig[i] = &w.create("Trig" + std::to_string(n)).transform();
            car[i] = &c;
        }
        GameObject& eye = w.create("Eye");
        cam = &eye.addComponent<engine::Camera>();
        cam->setFarClipPlane(5000);
        lookAway();
    }
    engine::Transform& t(int n) { return car[static_cast<std::size_t>(n)]->transform(); }
    // Car n at p heading for waypoint `target`, facing it.
    void put(int n, const Vector3& p, int target) {
        const Vector3 to = carros->wpA[static_cast<std::size_t>(target)]->position();
        t(n).setPositionAndRotation(p, Quaternion::LookRotation(to - p));
        carros->curr[static_cast<std::size_t>(n)] = target;
    }
    // The camera high above p, looking down on everything within about 100 of it.
    void lookAt(const Vector3& p) {
        cam->transform().setPositionAndRotation(p + Vector3{0, 200, 0}, Quaternion::LookRotation(Vector3{0, -1, 0}, Vector3::forward()));
    }
    void lookAway() { cam->transform().setPositionAndRotation({0, 5000, 0}, Quaternion::LookRotation(Vector3::up())); }
};

// A straight loop along z at street height, long enough that nothing wraps in a test.
float signedDegrees(float a) { return a > 180 ? a - 360 : a; }

std::vector<Vector3> straight() {
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i) v.push_back({0, 21, 100.0f * static_cast<float>(i)});
    return v;
}

}  // namespace

// On foot the cars run 12.2, 11.2 and 10.2 by the distance to their waypoint, moved every frame, and
// creep at 0.2 at exactly 4 or 10; riding or driving they run 12, 11 and 10 in physics steps and
// stand at exactly 4 or 10. A thrown-out driver's Car::colCarOut stops them on foot only.
TEST(Carros, SpeedBandsOnFootAndRiding) {
    struct Row {
        float distance;
        int mode;
        int colCarOut;
        float speed;
    };
    const Row rows[] = {
        {20, PlayerMode::OnFoot, 0, 12.2f}, {10, PlayerMode::OnFoot, 0, 0.2f},  {7, PlayerMode::OnFoot, 0, 11.2f},
        {4, PlayerMode::OnFoot, 0, 0.2f},   {2, PlayerMode::OnFoot, 0, 10.2f},  {20, PlayerMode::Kite, 0, 12.2f},
        {20, PlayerMode::Bike, 0, 12},      {10, PlayerMode::Bike, 0, 0},       {7, PlayerMode::Car, 0, 11},
        {4, PlayerMode::Car, 0, 0},         {2, PlayerMode::Bike, 0, 10},       {20, PlayerMode::OnFoot, 1, 0},
        {20, PlayerMode::Bike, 1, 12},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "distance " << r.distance << " mode " << r.mode << " colCarOut " << r.colCarOut);
        TrafficRig rig(straight());
        rig.w.awake();
        rig.put(1, {0, 21, 100 - r.distance}, 1);
        MovPlayer::movAct = r.mode;
        Car::colCarOut = r.colCarOut;
        // Riding, a first short frame with no physics step measures the distance the steps use.
        if (PlayerMode::riding(r.mode)) rig.w.frames(1, 0.001f);
        const float before = rig.t(1).position().z;
        rig.w.steps(1);
        EXPECT_NEAR(rig.t(1).position().z - before, r.speed * kH, 1e-4f);
    }
}

// A car turns toward its waypoint about the vertical only, whatever the waypoint's height, and keeps
// turning while it stands for Car::colCarOut.
TEST(Carros, TurnsAboutTheVerticalTowardItsWaypoint) {
    TrafficRig rig({{0, 21, 0}, {50, 30, 50}, {0, 21, 100}});
    rig.w.awake();
    rig.put(1, {0, 21, 0}, 1);
    rig.t(1).setRotation(Quaternion::identity());
    Car::colCarOut = 1;
    rig.w.seconds(8, 1 / 60.0f);
    const Vector3 e = rig.t(1).eulerAngles();
    EXPECT_NEAR(e.y, 45, 0.5f);
    EXPECT_NEAR(signedDegrees(e.x), 0, 1e-3f);
    EXPECT_NEAR(signedDegrees(e.z), 0, 1e-3f);
    EXPECT_NEAR(rig.t(1).position().z, 0, 1e-4f) << "it stands";
}

// Within 4 of its waypoint a car takes the next one, waypoint 0 after the last; a car that falls
// below 20 starts again at waypoint 0, heading for waypoint 1.
TEST(Carros, NextWaypointWrapsAndTheFallGuardRestartsTheLoop) {
    struct Row {
        Vector3 at;
        int target;
        int next;
        Vector3 after;  // where the car stands after the frame (roughly)
    };
    const Row rows[] = {
        {{0, 21, 697}, 7, 0, {0, 21, 697.2f}},  // the last waypoint: wraps to 0
        {{0, 21, 97}, 1, 2, {0, 21, 97.2f}},    // within 4
        {{0, 21, 95}, 1, 1, {0, 21, 95.2f}},    // not yet
        {{5, 19.5f, 300}, 4, 1, {0, 21, 0}},    // fallen: back to the start
    };
    for (const Row& r : rows) {
        TrafficRig rig(straight());
        rig.w.awake();
        rig.put(1, r.at, r.target);
        rig.w.frames(1, 1 / 60.0f);
        EXPECT_EQ(rig.carros->curr[1], r.next) << r.target;
        EXPECT_NEAR(Vector3::Distance(rig.t(1).position(), r.after), 0, 0.05f) << r.target;
    }
}

// The loops the city's traffic drives on both maps: four cars spread around one take every waypoint
// in turn for two laps, on foot (moved per frame) and riding (moved per physics step), and none
// circles a waypoint: each takes the next one within a few seconds.
TEST(Carros, FullLapsOfBothMapsLoopsWithNoCircling) {
    for (int map : {1, 2}) {
        const auto& layout = map == 1 ? scenes::city::layoutMap1() : scenes::city::layoutMap2();
        const scenes::city::TrafficLoop* loop = scenes::city::trafficLoop(layout);
        ASSERT_NE(loop, nullptr);
        const int count = static_cast<int>(loop->waypoints.size());
        for (int mode : {PlayerMode::OnFoot, PlayerMode::Car}) {
            SCOPED_TRACE(testing::Message() << "map " << map << " mode " << mode);
            TrafficRig rig(loop->waypoints);
            rig.w.awake();
            // As the city starts them: half way to a waypoint, a quarter of the loop apart.
            for (int n = 1; n <= 4; ++n) {
                const int from = (n - 1) * count / 4;
                const int to = (from + 1) % count;
                rig.put(n, (loop->waypoints[static_cast<std::size_t>(from)] + loop->waypoints[static_cast<std::size_t>(to)]) * 0.5f, to);
            }
            MovPlayer::movAct = mode;
            std::array<int, 5> taken{}, last{};
            std::array<float, 5> since{};
            float longest = 0;
            for (int n = 1; n <= 4; ++n) last[static_cast<std::size_t>(n)] = rig.carros->curr[static_cast<std::size_t>(n)];
            bool inOrder = true;
            for (int f = 0; f < 60 * 400 && *std::min_element(taken.begin() + 1, taken.end()) < 2 * count; ++f) {
                rig.w.frames(1, 1 / 60.0f);
                for (std::size_t n = 1; n <= 4; ++n) {
                    const int c = rig.carros->curr[n];
                    since[n] += 1 / 60.0f;
                    if (c == last[n]) continue;
                    inOrder &= c == (last[n] + 1) % count;
                    ++taken[n];
                    longest = std::max(longest, since[n]);
                    since[n] = 0;
                    last[n] = c;
                }
            }
            EXPECT_TRUE(inOrder);
            for (std::size_t n = 1; n <= 4; ++n) EXPECT_GE(taken[n], 2 * count) << "car " << n;
            EXPECT_LT(longest, 4) << "seconds between two waypoints";
        }
    }
}

// On screen the front wheels steer toward the waypoint for 2 s while far from it (spin 450, the body
// leaning), then straighten (600); near the waypoint they run straight (550). Off screen the steering
// pivot is reset. While Car::colCarOut is 1 the wheels turn at 1 degree a second. Car 2 aims from
// its second front wheel.
TEST(Carros, WheelsSteerSpinAndLeanOnlyOnScreen) {
    TrafficRig rig({{0, 21, 0}, {60, 21, -60}, {0, 21, 400}});
    rig.w.awake();
    rig.put(1, {0, 21, 0}, 1);
    rig.t(1).setRotation(Quaternion::identity());  // the waypoint lies behind, to the right
    rig.lookAt({0, 21, 0});
    rig.w.seconds(1, 1 / 60.0f);
    EXPECT_NEAR(rig.carros->steering(1), 1, 0.05f);
    EXPECT_EQ(rig.carros->spin(1), 450);
    const float heading = rig.carros->roda[1][1]->localEulerAngles().y;
    EXPECT_GT(heading, 8);
    EXPECT_LT(heading, 180);
    EXPECT_GT(rig.carros->roda[1][4]->localEulerAngles().z, 0.5f) << "leans into the curve";
    EXPECT_LT(Quaternion::Angle(rig.carros->roda[1][2]->rotation(), rig.carros->roda[1][1]->rotation()), 0.5f)
        << "the second front wheel follows (a frame behind)";
    rig.w.seconds(1.5f, 1 / 60.0f);
    EXPECT_EQ(rig.carros->spin(1), 600);
    rig.lookAway();
    rig.w.frames(2, 1 / 60.0f);
    EXPECT_EQ(rig.carros->steering(1), 0);
    EXPECT_EQ(rig.carros->roda[1][1]->localRotation(), Quaternion::identity());
    Car::colCarOut = 1;
    rig.w.frames(1, 1 / 60.0f);
    EXPECT_EQ(rig.carros->spin(1), 1);

    // Near its waypoint, on screen: straight and 550.
    Car::colCarOut = 0;
    rig.put(1, {57, 21, -52}, 1);
    rig.lookAt({57, 21, -52});
    rig.w.frames(2, 1 / 60.0f);
    EXPECT_EQ(rig.carros->spin(1), 550);
    EXPECT_EQ(rig.carros->steering(1), 0);
}

TEST(Carros, CarTwoAimsFromItsSecondFrontWheel) {
    // Two cars alike in everything but the wheel they aim from, side by side far apart, heading for
    // waypoints straight ahead of their right front wheels: aimed from the left wheel the waypoint
    // lies to the right, aimed from the right one straight ahead.
    TrafficRig rig({{0, 21, 0}, {0.8f, 21.4f, 60}, {200.8f, 21.4f, 60}, {0, 21, 400}});
    rig.w.awake();
    rig.put(1, {0, 21, 0}, 1);
    rig.put(2, {200, 21, 0}, 2);
    for (int n : {1, 2}) rig.t(n).setRotation(Quaternion::identity());
    rig.lookAt({100, 21, 20});
    rig.cam->setFieldOfView(120);
    rig.w.seconds(1, 1 / 60.0f);
    const float h1 = signedDegrees(rig.carros->roda[1][1]->localEulerAngles().y);
    const float h2 = signedDegrees(rig.carros->roda[2][1]->localEulerAngles().y);
    EXPECT_GT(h1 - h2, 0.8f);
    EXPECT_LT(std::fabs(h2), 0.6f);
}

// The engine runs while the sound range is on screen (volume toward 0.5, pitch 0.8 far from the
// waypoint) and fades out and switches off once it is not; the pause switches it off at once and
// stops the cars.
TEST(Carros, EngineByVisibilityAndThePause) {
    TrafficRig rig(straight());
    rig.w.awake();
    rig.put(1, {0, 21, 20}, 1);
    engine::AudioSource* src = rig.carros->aud[1];
    rig.w.frames(3, 1 / 60.0f);
    EXPECT_FALSE(src->enabled());
    rig.lookAt({0, 21, 20});
    rig.w.seconds(3, 1 / 60.0f);
    EXPECT_TRUE(src->enabled());
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->volume(), 0.5f, 0.01f);
    EXPECT_NEAR(src->pitch(), 0.8f, 0.1f);

    Menu::pause = true;
    const Vector3 at = rig.t(1).position();
    rig.w.frames(2, 1 / 60.0f);
    EXPECT_FALSE(src->enabled());
    EXPECT_EQ(rig.t(1).position(), at);
    Menu::pause = false;
    rig.w.frames(2, 1 / 60.0f);
    EXPECT_TRUE(src->enabled());

    rig.lookAway();
    rig.w.seconds(1, 1 / 60.0f);
    EXPECT_TRUE(src->enabled()) << "it fades first";
    EXPECT_LT(src->volume(), 0.5f);
    rig.w.seconds(4, 1 / 60.0f);
    EXPECT_FALSE(src->enabled());
}

// One request starts one horn: it sounds one of the nine clips for 2.5 s and clears the request; a
// second request while it sounds leaves the clip alone and the first still ends it on time; a request
// made during the pause sounds on the first frame after it. While the horn sounds the engine runs
// even off screen.
TEST(Carros, HornOncePerRequestAndAfterAPause) {
    TrafficRig rig(straight());
    rig.w.awake();
    rig.put(3, {0, 21, 20}, 1);
    engine::AudioSource* horn = rig.carros->hornBz[3];
    Carros::horn = 3;
    rig.w.frames(1, 1 / 60.0f);
    EXPECT_EQ(Carros::horn, 0);
    EXPECT_TRUE(horn->enabled());
    EXPECT_TRUE(horn->isPlaying());
    ASSERT_TRUE(horn->clip());
    bool known = false;
    for (int k = 1; k <= 9; ++k) known |= horn->clip() == rig.carros->bz[static_cast<std::size_t>(k)];
    EXPECT_TRUE(known);
    EXPECT_EQ(rig.carros->runningSequences(), 1u);
    const auto clip = horn->clip();
    rig.w.seconds(1, 1 / 60.0f);
    EXPECT_TRUE(rig.carros->aud[3]->enabled()) << "the horn holds the engine on off screen";
    Carros::horn = 3;
    rig.w.frames(1, 1 / 60.0f);
    EXPECT_EQ(horn->clip(), clip);
    EXPECT_EQ(rig.carros->runningSequences(), 2u);
    rig.w.seconds(1.55f, 1 / 60.0f);
    EXPECT_FALSE(horn->enabled()) << "2.5 s after the first request";
    EXPECT_FALSE(horn->isPlaying());

    Menu::pause = true;
    rig.w.seconds(3, 1 / 60.0f);  // the second sequence ends meanwhile
    Carros::horn = 3;
    rig.w.frames(5, 1 / 60.0f);
    EXPECT_EQ(Carros::horn, 3);
    EXPECT_FALSE(horn->enabled());
    Menu::pause = false;
    rig.w.frames(1, 1 / 60.0f);
    EXPECT_EQ(Carros::horn, 0);
    EXPECT_TRUE(horn->isPlaying());
}

// The traffic switched off with its group while a horn sounds: the horn stops with its car and does
// not come back with the group, and nothing holds the engine on once the group is back.
TEST(Carros, AHornStopsWithItsCarWhenTheTrafficIsSwitchedOff) {
    TrafficRig rig(straight());
    rig.w.awake();
    rig.put(2, {0, 21, 20}, 1);
    Carros::horn = 2;
    rig.w.frames(1, 1 / 60.0f);
    engine::AudioSource* horn = rig.carros->hornBz[2];
    ASSERT_TRUE(horn->isPlaying());
    // As the start locations and the traffic-off zone do.
    rig.group->setActive(false);
    rig.carros->setEnabled(false);
    rig.w.frames(1, 1 / 60.0f);
    EXPECT_FALSE(horn->isPlaying());
    EXPECT_FALSE(horn->enabled());
    rig.w.seconds(0.5f, 1 / 60.0f);
    rig.group->setActive(true);
    rig.carros->setEnabled(true);
    rig.w.seconds(4, 1 / 60.0f);
    EXPECT_FALSE(horn->isPlaying());
    EXPECT_FALSE(rig.carros->aud[2]->enabled()) << "off screen and no horn: the engine is off";
}
