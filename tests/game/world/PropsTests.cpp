// The small prop behaviours: drift, landing effects, removal on contact, the self-removing hit sound,
// the locked-area pop-up, the money pick-up and the animator switched by visibility.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/session/Menu.h"
#include "game/world/Destroy.h"
#include "game/world/FxTime.h"
#include "game/world/HitSom.h"
#include "game/world/Locked.h"
#include "game/world/Movement.h"
#include "game/world/Otz.h"
#include "game/world/RandBonus.h"

using namespace engine;

namespace {

bool exists(TestWorld& w, const char* name) { return w.scene().findByName(name) != nullptr; }

BoxCollider& boxCollider(GameObject& g, Vector3 size, bool trigger = false) {
    auto& b = g.addComponent<BoxCollider>();
    b.setSize(size);
    b.setIsTrigger(trigger);
    return b;
}

// A hit effect of `kind` whose clips last `length` seconds.
HitSom& hitEffect(TestWorld& w, int kind, float length) {
    GameObject& g = w.create("HitFx");
    auto& h = g.addComponent<HitSom>();
    h.tipo = kind;
    h.aud = &g.addComponent<AudioSource>();
    h.som.assign(8, nullptr);
    for (int k = 1; k <= 7; ++k) h.som[static_cast<std::size_t>(k)] = AudioClip::make("Hit" + std::to_string(k), length);
    return h;
}

}  // namespace

TEST(Movement, DriftsAlongTheWorldAxes) {
    TestWorld w;
    GameObject& g = w.create("Puff");
    g.transform().setPosition({1, 2, 3});
    g.transform().setRotation(Quaternion::Euler(0, 90, 0));  // the drift ignores the object's turn
    g.addComponent<Movement>().movementVector = {0, 1.5f, -0.5f};
    w.awake();
    w.seconds(2);
    EXPECT_NEAR(Vector3::Distance(g.transform().position(), Vector3{1, 5, 2}), 0, 0.05f);
}

// The hit sound's object goes at 0.5 s when its clip has ended by then, at 1.5 s when it ends between,
// and (where it would otherwise stay for good) when a clip longer than 1.5 s ends.
TEST(HitSom, GoesOnceItsSoundIsOver) {
    const struct {
        int kind;
        float length;
        float aliveAt, goneAt;
    } cases[] = {
        {1, 0.3f, 0.45f, 0.55f}, {2, 0.3f, 0.45f, 0.55f}, {3, 0.3f, 0.45f, 0.55f}, {0, 0.3f, 0.45f, 0.55f},
        {1, 1.0f, 1.45f, 1.55f}, {2, 1.4f, 1.45f, 1.55f}, {1, 2.5f, 2.4f, 2.65f},
    };
    for (const auto& c : cases) {
        TestWorld w;
        HitSom& h = hitEffect(w, c.kind, c.length);
        w.awake();
        EXPECT_EQ(h.aud->isPlaying(), c.kind >= 1) << "kind " << c.kind;
        w.seconds(c.aliveAt);
        EXPECT_TRUE(exists(w, "HitFx")) << "kind " << c.kind << ", clip " << c.length << " s, at " << c.aliveAt;
        w.seconds(c.goneAt - c.aliveAt);
        EXPECT_FALSE(exists(w, "HitFx")) << "kind " << c.kind << ", clip " << c.length << " s, at " << c.goneAt;
    }
}

// Kind 1 draws from clips 1..4, kind 2 from 5..7, kind 3 always plays clip 4; a source already playing
// is left alone.
TEST(HitSom, EachKindPlaysItsOwnClips) {
    const struct {
        int kind, first, last;
    } cases[] = {{1, 1, 4}, {2, 5, 7}, {3, 4, 4}};
    for (const auto& c : cases) {
        std::set<std::string> heard;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            TestWorld w(seed);
            HitSom& h = hitEffect(w, c.kind, 0.2f);
            w.awake();
            heard.insert(h.aud->clip()->name());
        }
        EXPECT_EQ(heard.size(), static_cast<std::size_t>(c.last - c.first + 1)) << "kind " << c.kind;
        for (const std::string& n : heard) {
            const int k = std::stoi(n.substr(3));
            EXPECT_GE(k, c.first);
            EXPECT_LE(k, c.last);
        }
    }
    TestWorld w;
    HitSom& h = hitEffect(w, 1, 0.2f);
    h.aud->setClip(AudioClip::make("Already", 3));
    h.aud->play();
    w.awake();
    EXPECT_EQ(h.aud->clip()->name(), "Already");
}

// The pop-up's note by language (another value keeps the template's), its wobble every 0.2 s up to
// 0.8 s, straight from 1.0 s, gone just after 2 s.
TEST(Locked, WobblesAndGoesJustAfterTwoSeconds) {
    const char* notes[4] = {"Área ainda não liberada", "Area not yet released", "Área aún no liberada", "from the template"};
    for (int ling = 0; ling <= 3; ++ling) {
        TestWorld w;
        GamePlay::ling = ling;
        GameObject& hud = w.create("Hud");
        hud.addComponent<ui::Canvas>();
        GameObject& pop = w.create("Popup", &hud);
        auto& lock = pop.addComponent<Locked>();
        GameObject& panel = w.create("Panel", &pop);
        lock.child = &ui::ensureRectTransform(panel);
        lock.child->setLocalRotationZ(30);
        lock.txt = &w.create("Note", &panel).addComponent<ui::Text>();
        lock.txt->setText("from the template");
        w.awake();
        EXPECT_EQ(lock.txt->text(), notes[ling]) << "language " << ling;
        if (ling > 0) continue;
        const struct {
            float at, roll;
        } wobble[] = {{0.1f, 0}, {0.3f, 15}, {0.5f, -15}, {0.7f, 15}, {0.9f, -15}, {1.1f, 0}, {1.9f, 0}};
        float t = 0;
        for (const auto& s : wobble) {
            w.seconds(s.at - t);
            t = s.at;
            EXPECT_NEAR(std::fmod(lock.child->localRotationZ() - s.roll + 360.0f, 360.0f), 0, 1e-3) << "at " << s.at;
            EXPECT_TRUE(exists(w, "Popup"));
        }
        w.seconds(2.05f - t);
        EXPECT_FALSE(exists(w, "Popup"));
    }
    GamePlay::ling = 0;
}

// The player's reach collider entering the coin pays 1 for each entry, twice when it comes in, goes
// out and comes back within the 0.1 s before the coin goes; anything else pays nothing.
TEST(RandBonus, EveryEntryOfTheReachPays) {
    TestWorld w;
    Menu::din = 10;
    GameObject& coin = w.create("Coin");
    coin.transform().setPosition({0, 1, 0});
    boxCollider(coin, {1, 1, 1}, true);
    coin.addComponent<RandBonus>();
    auto reacher = [&](const char* name, Vector3 at) -> GameObject& {
        GameObject& g = w.create(name);
        g.transform().setPosition(at);
        g.addComponent<SphereCollider>().setIsTrigger(true);
        g.addComponent<Rigidbody>().setIsKinematic(true);
        return g;
    };
    GameObject& other = reacher("Foot", {0, 1, 0});
    GameObject& reach = reacher("AuxInv", {10, 1, 0});
    w.awake();
    w.steps(2);
    EXPECT_FLOAT_EQ(Menu::din, 10) << "only the reach collider pays";
    other.setActive(false);
    reach.transform().setPosition({0, 1, 0});
    w.steps(1);
    reach.transform().setPosition({10, 1, 0});
    w.steps(1);
    reach.transform().setPosition({0, 1, 0});
    w.steps(1);
    EXPECT_FLOAT_EQ(Menu::din, 12);
    w.seconds(0.15f);
    EXPECT_FALSE(exists(w, "Coin"));
    EXPECT_FLOAT_EQ(Menu::din, 12);
}

// A piece that falls: onto the ground, a building, scenery or a hazard it leaves the impact effect;
// into water the splash with one of the three splash sounds; onto wood (or an untagged thing)
// nothing. With Destroy it goes 0.1 s after its first contact.
TEST(FxTime, TheSurfaceDecidesTheEffect) {
    const struct {
        const char* tag;
        bool water;
        int impacts, splashes;
    } cases[] = {{"Chao", false, 1, 0},     {"Concreto", false, 1, 0}, {"Cenario", false, 1, 0}, {"Finish", false, 1, 0},
                 {"Madeira", false, 0, 0}, {"Untagged", false, 0, 0}, {"Agua", true, 0, 1}};
    for (const auto& c : cases) {
        TestWorld w;
        int impacts = 0, splashes = 0;
        GameObject& floor = w.create("Floor");
        floor.setTag(Tag(c.tag));
        floor.transform().setPosition({0, c.water ? 0.0f : -0.5f, 0});
        boxCollider(floor, {20, c.water ? 4.0f : 1.0f, 20}, c.water);
        if (c.water) {  // the bottom, well inside the water so the resting piece never leaves it
            GameObject& bed = w.create("Bed");
            bed.transform().setPosition({0, -1.5f, 0});
            boxCollider(bed, {20, 1, 20});
        }
        GameObject& piece = w.create("Piece");
        piece.transform().setPosition({0, 3, 0});
        boxCollider(piece, {0.2f, 0.05f, 0.2f});
        piece.addComponent<Rigidbody>();
        auto& fx = piece.addComponent<FxTime>();
        fx.fx[0] = Template("Impact", [&impacts](Scene& s) -> GameObject& { ++impacts; return s.create("Impact"); });
        fx.fx[1] = Template("Splash", [&splashes](Scene& s) -> GameObject& { ++splashes; return s.create("Splash"); });
        fx.aud = &piece.addComponent<AudioSource>();
        fx.som = {AudioClip::make("Splash0", 5), AudioClip::make("Splash1", 5), AudioClip::make("Splash2", 5)};
        if (!c.water) piece.addComponent<Destroy>();
        w.awake();
        w.seconds(1.5f);
        // A bounce before the piece goes is a second contact: one effect per contact.
        if (c.impacts) EXPECT_GE(impacts, 1) << c.tag;
        else EXPECT_EQ(impacts, 0) << c.tag;
        EXPECT_EQ(splashes, c.splashes) << c.tag;
        if (c.water) {
            EXPECT_TRUE(fx.aud->isPlaying());
            EXPECT_EQ(fx.aud->clip()->name().rfind("Splash", 0), 0u);
        } else {
            EXPECT_FALSE(exists(w, "Piece")) << c.tag << ": Destroy removes it after its landing";
        }
    }
}

// Destroy waits 0.1 s after the contact, not the fall.
TEST(Destroy, GoesATenthOfASecondAfterItsFirstContact) {
    TestWorld w;
    GameObject& floor = w.create("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    boxCollider(floor, {20, 1, 20});
    GameObject& piece = w.create("Piece");
    piece.transform().setPosition({0, 0.2f, 0});  // just above: it lands in a few steps
    boxCollider(piece, {0.2f, 0.2f, 0.2f});
    piece.addComponent<Rigidbody>();
    piece.addComponent<Destroy>();
    w.awake();
    int steps = 0;
    while (exists(w, "Piece") && piece.transform().position().y > 0.11f && steps < 100) {
        w.steps(1);
        ++steps;
    }
    ASSERT_LT(steps, 100);
    w.steps(3);  // 0.06 s on
    EXPECT_TRUE(exists(w, "Piece"));
    w.steps(4);
    EXPECT_FALSE(exists(w, "Piece"));
}

// The animator runs while a camera sees its object and stops while none does.
TEST(Otz, TheAnimatorFollowsVisibility) {
    TestWorld w;
    GameObject& cam = w.create("Camera");
    cam.addComponent<Camera>();
    GameObject& prop = w.create("Prop");
    prop.transform().setPosition({0, 0, 10});
    prop.addComponent<MeshRenderer>(PrimitiveMesh::Box);
    auto& anim = prop.addComponent<Animator>();
    anim.setEnabled(false);
    prop.addComponent<Otz>().anim = &anim;
    w.awake();
    w.frames(2);
    EXPECT_TRUE(anim.enabled());
    prop.transform().setPosition({0, 0, -10});  // behind the camera
    w.frames(2);
    EXPECT_FALSE(anim.enabled());
    prop.transform().setPosition({0, 0, 10});
    w.frames(2);
    EXPECT_TRUE(anim.enabled());
}
