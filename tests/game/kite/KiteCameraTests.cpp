/*
 * Checks how the kite camera eases its field of view, aims, moves its base and answers the look
 * stick, on a hand-built rig with no scene loaded. Tests set the shared game statics, run a few
 * physics steps or frames, and compare with values computed from the start view of 45. View and
 * aim are worked out in physics steps but the stick is read per frame, which is why the stick
 * tests call frames(). Row tables build a new rig for each row, since an ease starts from where
 * the last step left off.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

using namespace engine;

namespace {

constexpr float kH = 0.02f;

// The kite camera rig: base -> yaw pivot -> pitch pivot -> aimed camera; a kite 60 ahead and above
// with the look target on it; the tangle target, the player and its ragdoll, the view anchors, the
// post effect, the slow-motion overlay and the stick knob.
struct CamRig {
    TestWorld w;
    CamPipa* cp;
    Camera* cam;
    Transform *base, *yaw, *pitch, *camT, *kite, *tgT, *tgT2;
    ui::RectTransform* knob;
    PostEffect* post;
    GameObject* overlay;

    CamRig() {
        auto& b = w.create("CamBase");
        b.transform().setPosition({0, 25, 0});
        base = &b.transform();
        yaw = &w.create("MouseH", &b).transform();
        pitch = &w.create("MouseV", &yaw->gameObject()).transform();
        auto& ct = w.create("CamT", &pitch->gameObject());
        camT = &ct.transform();
        cam = &ct.addComponent<Camera>();
        cam->setEnabled(false);
        cam->setFieldOfView(45);
        post = &ct.addComponent<PostEffect>();
        auto& k = w.create("Kite");
        k.transform().setPosition({0, 80, 60});
        kite = &k.transform();
        tgT = &w.create("LookTarget", &k).transform();
        tgT2 = &w.create("TangleTarget").transform();
        tgT2->setPosition({-30, 50, 40});
        auto& holder = w.create("KiteCam");
        cp = &holder.addComponent<CamPipa>();
        cp->cam = cam;
        cp->camB = base;
        cp->camT = camT;
        cp->tgT = tgT;
        cp->tgT2 = tgT2;
        cp->mouseH = yaw;
        cp->mouseV = pitch;
        auto& eu = w.create("Player");
        eu.transform().setPosition({5, 22, 5});
        cp->eu = &eu.transform();
        auto& rag = w.create("RagRoot");
        rag.transform().setPosition({8, 21.5f, 9});
        cp->ragD = &rag.transform();
        for (int i = 0; i < 3; ++i) {
            auto& a = w.create("AngTgt" + std::to_string(i));
            // Anchors at x = 100, 200 and 300, so a position tells which one was taken.
            a.transform().setPosition({float(100 * (i + 1)), 30, 0});
            cp->angTgt.push_back(&a.transform());
        }
        cp->posP = post;
        overlay = &w.create("SlowOverlay");
        overlay->setActive(false);
        cp->exTela = {overlay};
        auto& kn = w.create("Knob");
        knob = &ui::ensureRectTransform(kn);
        cp->joy = knob;
        w.awake();
    }
    float fov() const { return cam->fieldOfView(); }
};

// One easing step: from 45 toward 42 at rate 2 gives 45 - 3 * 2 * 0.02 = 44.88.
float after(float f0, float target, float rate) { return f0 + (target - f0) * rate * kH; }

}  // namespace

// Field of view after one stick-centred step, by band, action and zoom.
TEST(KiteCamera, BandTableSetsTheViewByLineAndAction) {
    // target and rate are checked through one step, in which the view moves by (target - 45) *
    // rate * 0.02.
    struct Row {
        int band;
        bool pull, dive, tangled, zoom;
        float target, rate;
    };
    const Row rows[] = {
        {1, false, false, false, false, 42, 2},   {1, false, false, false, true, 34, 2},
        {1, false, false, true, false, 50, 2},    {1, true, false, false, false, 52, 2},
        {1, true, false, false, true, 44, 2},     {2, false, false, false, false, 30, 1},
        {2, false, false, true, false, 42, 2},    {2, false, false, true, true, 20, 1},
        {2, true, false, false, false, 40, 1},    {2, false, true, false, false, 42, 2},
        {3, false, false, false, true, 14, 0.4f}, {3, false, false, true, false, 30, 0.8f},
        {3, false, true, false, true, 26, 0.4f},  {4, false, false, false, true, 6, 0.4f},
        {5, false, false, false, true, 6, 0.4f},  {5, false, false, true, false, 20, 0.8f},
        {4, true, false, false, false, 20, 0.4f}, {4, false, true, false, false, 22, 0.4f},
    };
    for (const Row& r : rows) {
        CamRig c;
        Eixo::ativo = 1;
        // True means that the stick is centred; a stick in use has view targets of its own, which
        // would hide the band rules.
        CamPipa::foco = true;
        Eixo::distInt = r.band;
        Eixo::puxa = r.pull;
        Eixo::desb = r.dive;
        Eixo::embol = r.tangled ? 3 : 0;
        MovPlayer::zoomX = r.zoom ? 1 : 0;
        c.w.steps(1);
        // The smallest move in the table is 0.04 (target 44 at rate 2), so a tolerance of 0.0001
        // still tells a rule that ran from one that did nothing.
        EXPECT_NEAR(c.fov(), after(45, r.target, r.rate), 1e-4f)
            << "band " << r.band << " pull " << r.pull << " dive " << r.dive << " tangled " << r.tangled
            << " zoom " << r.zoom;
    }
}

// The lift is set at once, not eased, and in these rows it grows with the band. In band 4 a pull
// alone lifts by 40, but a pull with a dive at the same time by 20.
TEST(KiteCamera, PullAndDiveLiftTheLookPointAndAim) {
    struct Row {
        int band;
        bool pull, dive;
        float up;
    };
    const Row rows[] = {{1, true, false, 15}, {1, false, true, 5}, {2, true, false, 20}, {3, false, true, 15},
                        {4, true, false, 40}, {4, true, true, 20}};
    for (const Row& r : rows) {
        CamRig c;
        Eixo::ativo = 1;
        CamPipa::foco = true;
        Eixo::distInt = r.band;
        Eixo::puxa = r.pull;
        Eixo::desb = r.dive;
        c.w.steps(1);
        EXPECT_EQ(c.tgT->localPosition(), (Vector3{0, r.up, 0})) << r.band;
    }
    // Idle puts the look target back on the kite; the camera turns toward it.
    CamRig c;
    Eixo::ativo = 1;
    CamPipa::foco = true;
    Eixo::distInt = 1;
    c.tgT->setLocalPosition({0, 9, 0});
    float before = Vector3::Angle(c.camT->forward(), c.kite->position() - c.camT->position());
    c.w.steps(10);
    EXPECT_EQ(c.tgT->localPosition(), Vector3::zero());
    EXPECT_LT(Vector3::Angle(c.camT->forward(), c.kite->position() - c.camT->position()), before);
}

// Band 0 (line shorter than 0.5) and diving in band 1 leave the field of view alone.
TEST(KiteCamera, NoRuleLeavesTheView) {
    for (int band : {0, 1}) {
        CamRig c;
        Eixo::ativo = 1;
        CamPipa::foco = true;
        Eixo::distInt = band;
        // Band 0 is run without a dive and band 1 with one. The rotation is compared only for band
        // 0, because a dive in band 1 lifts the look point and turns the camera.
        Eixo::desb = band == 1;
        Quaternion q = c.camT->rotation();
        c.w.steps(5);
        EXPECT_FLOAT_EQ(c.fov(), 45);
        if (band == 0) {
            EXPECT_EQ(c.camT->rotation(), q);
        }
    }
}

TEST(KiteCamera, StickInUseWidensTowardSixtyOrForty) {
    for (int zoom : {0, 1}) {
        CamRig c;
        Eixo::ativo = 1;
        Eixo::distInt = 3;
        CamPipa::foco = false;
        MovPlayer::zoomX = zoom;
        c.w.steps(1);
        // One step gives 45.6 toward 60, or 44.8 toward 40 with zoom.
        EXPECT_NEAR(c.fov(), after(45, zoom ? 40.0f : 60.0f, 2), 1e-4f);
    }
}

TEST(KiteCamera, FixedViewPlacesTheRigAndSetsThePitchLimit) {
    CamRig c;
    Eixo::ativo = 1;
    Eixo::distInt = 2;
    CamPipa::ang = 1;
    CamPipa::foco = true;
    // The limit changes only with the stick in use: 30 in the fixed view, 45 outside it. With the
    // stick centred the old value stays.
    c.cp->downLmt = 45;
    c.w.steps(1);
    EXPECT_EQ(c.base->position(), c.cp->angTgt[1]->position());
    EXPECT_EQ(c.cp->downLmt, 45.0f);  // kept while the stick is centred
    CamPipa::foco = false;
    c.w.steps(1);
    EXPECT_EQ(c.cp->downLmt, 30.0f);
    EXPECT_EQ(c.camT->position(), c.cp->angTgt[1]->position());
    CamPipa::ang = 0;
    c.w.steps(1);
    EXPECT_EQ(c.cp->downLmt, 45.0f);
    // An open inventory centres the stick.
    Invent::open = true;
    // foco is still false from above, so it is this step that sets it.
    c.w.steps(1);
    EXPECT_TRUE(CamPipa::foco);
}

TEST(KiteCamera, LostKiteViewTurnsSlowlyAndWidens) {
    CamRig c;
    Eixo::ativo = 0;
    Pipa::deda = -1;
    Menu::movOff = 0;
    c.tgT->setLocalPosition({0, 20, 0});
    c.w.steps(1);
    EXPECT_EQ(c.tgT->localPosition(), Vector3::zero());
    // At rate 0.2 the step moves the view by only 15 * 0.2 * 0.02 = 0.06, a tenth of the pace with
    // the stick in use.
    EXPECT_NEAR(c.fov(), after(45, 60, 0.2f), 1e-5f);
}

TEST(KiteCamera, CityOverviewCirclesOnceInTwelveSeconds) {
    CamRig c;
    Eixo::ativo = 0;
    Menu::movOff = 1;
    MovPlayer::movAct = 11;
    c.w.steps(150);  // 3 s
    EXPECT_EQ(c.base->position(), (Vector3{300, 60, 260}));
    // 150 steps are a quarter of the circle, at 30 degrees per second.
    EXPECT_NEAR(c.base->eulerAngles().y, 90, 1e-2f);
    EXPECT_NEAR(c.camT->localEulerAngles().x, 45, 1e-3f);  // looking down on the city
    EXPECT_FLOAT_EQ(c.fov(), 45);
    c.w.steps(450);
    // 600 steps in all close the circle. The angle between the rotations is compared because a yaw
    // near the wrap may read as 0 or as almost 360.
    EXPECT_NEAR(Quaternion::Angle(c.base->rotation(), Quaternion::identity()), 0, 0.05f);
}

TEST(KiteCamera, ControlsOffViewBySlowMotion) {
    CamRig c;
    Eixo::ativo = 0;
    Menu::movOff = 1;
    MovPlayer::movAct = 10;
    MovPlayer::hitTip = 2;
    Time::setTimeScale(0.4f);
    c.w.frames(3, 0.05f);  // 0.06 s of game time: three steps
    EXPECT_TRUE(c.overlay->activeSelf());
    EXPECT_FLOAT_EQ(c.post->lutStrength(), 0.8f);
    float f = 45;
    // The view eases once per step: 45.2, 45.392, 45.576.
    for (int i = 0; i < 3; ++i) f = after(f, 50, 2);
    EXPECT_NEAR(c.fov(), f, 1e-3f);
    // Hovering 3.4 above the player, over the ragdoll.
    Vector3 p = c.base->position();
    // Heights are left out: the base started over the origin, about 12 away from the ragdoll at
    // (8, 9), and must have come closer.
    EXPECT_LT((Vector3{p.x, 0, p.z} - Vector3{8, 0, 9}).magnitude(), (Vector3{0, 0, 0} - Vector3{8, 0, 9}).magnitude());

    Time::setTimeScale(1);
    c.w.steps(1);
    EXPECT_FALSE(c.overlay->activeSelf());
    EXPECT_FLOAT_EQ(c.post->lutStrength(), 0.2f);
    EXPECT_NEAR(c.fov(), after(f, 70, 2), 1e-3f);

    // A disabled effect keeps its strength in slow motion.
    c.post->setEnabled(false);
    // The strength would go to 0.8 here if the effect were enabled; 0.2 is what the step at normal
    // speed left.
    Time::setTimeScale(0.4f);
    c.w.frames(3, 0.05f);
    EXPECT_FLOAT_EQ(c.post->lutStrength(), 0.2f);
}

TEST(KiteCamera, RidingAndPauseLeaveTheCameraAlone) {
    CamRig c;
    Eixo::ativo = 0;
    Menu::movOff = 2;
    Vector3 p = c.base->position();
    c.w.steps(5);
    EXPECT_EQ(c.base->position(), p);
    EXPECT_FLOAT_EQ(c.fov(), 45);
    Menu::movOff = 0;
    // Set up as in band 1 of the table, where a step would move the view toward 42, so the
    // unchanged 45 is due to the pause alone.
    Eixo::ativo = 1;
    Eixo::distInt = 1;
    CamPipa::foco = true;
    Menu::pause = true;
    c.w.steps(5);
    EXPECT_FLOAT_EQ(c.fov(), 45);
}

// --- The look stick ------------------------------------------------------------------------------

TEST(KiteCamera, StickTurnsYawAndPitchWithinTheLimits) {
    CamRig c;
    MovPlayer::movAct = 1;
    CamPipa::ang = 0;
    c.cp->sensi = 2;
    c.cp->sensiLvl = 1;
    c.knob->setLocalPosition(Vector2{3, -4});
    c.w.frames(1);
    EXPECT_FALSE(CamPipa::foco);
    EXPECT_EQ(c.cp->dir, (Vector2{3, -4}));
    EXPECT_NEAR(c.yaw->localEulerAngles().y, 6, 1e-3f);
    EXPECT_NEAR(c.pitch->localEulerAngles().x, 8, 1e-3f);  // -(-4) * 2, looking down
    EXPECT_EQ(c.cp->sensi, 2.0f);
}

// The free range runs from 280 through 0 to downLmt, edges included. Past the lower limit the
// pitch is drawn toward 28, for a limit of 30 and of 45 alike; past the upper one toward 281.
TEST(KiteCamera, StickPitchPastTheLimitsIsPushedBack) {
    struct Row {
        // The pitch reads back in [0, 90] or [270, 360): 100 reads as 80 (flipped yaw and roll).
        float pitch, downLmt, toward;  // toward < 0: untouched
    };
    const Row rows[] = {{40, 30, 28}, {60, 45, 28}, {275, 45, 281}, {279, 45, 281}, {100, 45, 28}, {30, 30, -1}, {280, 45, -1}};
    for (const Row& r : rows) {
        CamRig c;
        MovPlayer::movAct = 1;
        c.cp->downLmt = r.downLmt;
        c.cp->sensiLvl = 1;
        c.pitch->setLocalRotation(Quaternion::Euler(r.pitch, 0, 0));
        c.knob->setLocalPosition(Vector2{0, 5});
        Quaternion q0 = c.pitch->localRotation();
        c.w.frames(1);
        if (r.toward < 0) {
            EXPECT_EQ(c.pitch->localRotation(), q0) << r.pitch;
        } else {
            // Rate 4 over a frame of 1/60 s is a fifteenth of the way: from 40 toward 28 that is
            // 12 / 15 = 0.8 degrees, so the pitch ends at 39.2.
            Quaternion want = Quaternion::Slerp(q0, Quaternion::Euler(r.toward, 0, 0), 4.0f / 60.0f);
            EXPECT_NEAR(Quaternion::Angle(c.pitch->localRotation(), want), 0, 1e-2f) << r.pitch;
        }
    }
}

TEST(KiteCamera, ReleasedStickSwingsBackToTheWind) {
    CamRig c;
    MovPlayer::movAct = 1;
    Menu::vento = 90;
    c.cp->sensi = 7;
    c.cp->sensiLvl = 0;
    c.knob->setLocalPosition(Vector2{1, 0});
    c.w.frames(1);
    // The frame first turns with the sensi it finds, so the yaw is 1 * 7, and then sets it from
    // sensiLvl; level 0 leaves one frame time, 1/60.
    EXPECT_NEAR(c.cp->sensi, 1.0f / 60.0f, 1e-6f);  // the first used frame ran at the scene value
    EXPECT_NEAR(c.yaw->localEulerAngles().y, 7, 1e-3f);
    c.knob->setLocalPosition(Vector2{0, 0});
    c.w.frames(1);
    EXPECT_TRUE(CamPipa::foco);
    // From 7 toward the wind at 90: 83 / 15 = 5.5 degrees in the first released frame.
    Quaternion want = Quaternion::Slerp(Quaternion::Euler(0, 7, 0), Quaternion::Euler(0, 90, 0), 4.0f / 60.0f);
    EXPECT_NEAR(Quaternion::Angle(c.yaw->localRotation(), want), 0, 1e-2f);
}

TEST(KiteCamera, StickIdleOutsideKiteModeAndInTheFreeView) {
    for (int mode : {0, 1}) {
        CamRig c;
        MovPlayer::movAct = mode;
        // Mode 0 is run with view 0, and mode 1 with view 2: each of the two conditions alone must
        // keep the stick from being read.
        CamPipa::ang = mode == 1 ? 2 : 0;
        // A stick that was read would set this to false, as the knob is off centre.
        CamPipa::foco = true;
        c.knob->setLocalPosition(Vector2{4, 4});
        c.w.frames(3);
        EXPECT_TRUE(CamPipa::foco);
        EXPECT_EQ(c.yaw->localRotation(), Quaternion::identity());
    }
}
