/*
 * Holds what the behaviours share: the scene objects they look at, two random sequences, the one
 * timed hold and the walk toward a point. attach looks the objects up once and keeps raw pointers,
 * so it must run again before another scene is played. Controls are found by path at each use, or
 * worked through the keyboard. hold starts a press, tick counts it down and release ends it along
 * with any walk, while walkToward is called repeatedly and keeps its state between calls.
 */
#include "app/autoplay/Context.h"

#include <cmath>

#include "engine/character/ThirdPersonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/core/ScriptTarget.h"
#include "engine/core/Transform.h"
#include "engine/platform/Keyboard.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/line/BotLin.h"
#include "game/bots/tail/BotRabi.h"
#include "game/kite/Eixo.h"
#include "game/kite/Linha.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/ProAi.h"
#include "game/shared/PlayerMode.h"
#include "game/world/Piso.h"

using engine::Vector3;

namespace app::autoplay {
namespace {

// W, A, S and D held for a direction (x right, y forward), eight ways 45 degrees apart; (0, 0) lets
// go of all four.
void holdKeys(engine::Vector2 dir) {
    // 0.38 is about the sine of 22.5 degrees, half the step between two directions: (0.98, 0.17)
    // presses D alone, (0.9, 0.43) D and W.
    engine::Keyboard::setKey(engine::Key::W, dir.y > 0.38f);
    engine::Keyboard::setKey(engine::Key::S, dir.y < -0.38f);
    engine::Keyboard::setKey(engine::Key::D, dir.x > 0.38f);
    engine::Keyboard::setKey(engine::Key::A, dir.x < -0.38f);
}

// The SplitMix64 step: the state moves on by a constant and a mixed copy is returned, so the
// starting state fixes the whole sequence.
std::uint64_t splitmix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

void Sight::find(engine::Scene& scene) {
    eixoP_ = scene.findComponent<Eixo>();
    menuP_ = scene.findComponent<Menu>();
    eixo_ = eixoP_;
    menu_ = menuP_;
    linha_ = scene.findComponent<Linha>();
    // The loops below fill only the slots of bots that are present, so old pointers have to be
    // cleared first.
    for (auto& b : botLin_) b = nullptr;
    for (auto& t : botRabi_) t = nullptr;
    for (BotRabi* r : scene.findComponents<BotRabi>())
        if (valid(r->botId())) botRabi_[r->botId()] = r;
    for (BotLin* l : scene.findComponents<BotLin>())
        if (valid(l->botId())) botLin_[l->botId()] = l;
    // Stays null without a MovPlayer, and walkToward then returns false.
    avatar_ = nullptr;
    if (MovPlayer* m = scene.findComponent<MovPlayer>()) avatar_ = m->euT ? m->euT : &m->transform();
    walkView_ = nullptr;
    if (auto* w = scene.findComponent<engine::ThirdPersonController>()) walkView_ = w->view;
    piso_ = scene.findComponent<Piso>();
    proTalk_ = scene.findComponent<ProAi>();
    proShown_ = scene.findByName("ProBot");
    moveStick_ = nullptr;
    if (engine::GameObject* g = scene.findByName("MoveStick")) moveStick_ = g->getComponent<engine::ui::RectTransform>();
}

Context::Context(std::uint64_t seed, bool traceOn) : trace(traceOn), rng_(seed ^ 0x6175746F706C6179ULL), lateRng_(seed ^ 0x6C6174652D646963ULL) {}

// The top 24 bits over 2^24 give 0 up to but not including 1, and a float holds each of these
// values exactly.
float Context::draw() { return static_cast<float>(splitmix(rng_) >> 40) / static_cast<float>(1ULL << 24); }

int Context::drawInt(int a, int b) {
    // Both ends can come up: drawInt(3, 8) adds a remainder of 0 to 5 to 3. When b is not above a,
    // nothing is drawn and the sequence stays where it was.
    if (b <= a) return a;
    return a + static_cast<int>(splitmix(rng_) % static_cast<std::uint64_t>(b - a + 1));
}

// Draws from the second sequence, so the results of draw and drawInt do not shift.
float Context::drawLate() { return static_cast<float>(splitmix(lateRng_) >> 40) / static_cast<float>(1ULL << 24); }

int Context::drawLateInt(int a, int b) {
    if (b <= a) return a;
    return a + static_cast<int>(splitmix(lateRng_) % static_cast<std::uint64_t>(b - a + 1));
}

// The name is compared as well, since the address alone cannot tell a new scene placed where the
// old one was.
bool Context::changed(engine::Scene& scene) const { return &scene != scene_ || scene.name() != sceneName_; }

void Context::attach(engine::Scene& scene) {
    // A scene that replaced the last one took its controls with it: there is nothing to send the
    // releases to, only the keys are let go.
    if (changed(scene)) scene_ = nullptr;
    // When the same scene is attached again, scene_ is still set here, so held controls get their
    // release.
    release();
    scene_ = &scene;
    sceneName_ = scene.name();
    sceneFrame = 0;
    sight_.find(scene);
    // AdChest and Coins start an errand only while this is null, so one left from the last scene
    // would block them.
    errand = nullptr;
    idleSince = -1;
}

void Context::detach() {
    // Cleared first, so that release touches the keys only and no scene object.
    scene_ = nullptr;
    release();
}

bool Context::onFoot() { return MovPlayer::movAct == PlayerMode::OnFoot; }
bool Context::inInventory() { return MovPlayer::movAct == PlayerMode::Kite && Invent::open; }
bool Context::flying() { return MovPlayer::movAct == PlayerMode::Kite && !Invent::open; }

bool Context::has(std::string_view path) const { return scene_ && engine::Script::findTarget(*scene_, path); }

bool Context::press(std::string_view path) {
    engine::ScriptTarget* t = scene_ ? engine::Script::findTarget(*scene_, path) : nullptr;
    return t && t->scriptPress();
}

bool Context::down(std::string_view path) {
    engine::ScriptTarget* t = scene_ ? engine::Script::findTarget(*scene_, path) : nullptr;
    return t && t->scriptDown();
}

void Context::drag(std::string_view path, engine::Vector2 delta) {
    if (engine::ScriptTarget* t = scene_ ? engine::Script::findTarget(*scene_, path) : nullptr) t->scriptDrag(delta);
}

void Context::release() {
    stopWalking();
    // The hold is copied and cleared first, so the state is already empty when scriptUp runs.
    const Hold h = hold_;
    hold_ = Hold::None;
    holdLeft_ = 0;
    if (h == Hold::KeyDive) holdKeys({0, 0});
    if (!scene_) return;
    auto up = [&](std::string_view path) {
        if (engine::ScriptTarget* t = engine::Script::findTarget(*scene_, path)) t->scriptUp();
    };
    // Each case lifts what its case in hold pressed; the Eixo buttons have separate on and off
    // paths, the sticks one path for both.
    switch (h) {
        case Hold::LetOut: up("@Eixo::vaiOff"); break;
        case Hold::ReelIn: up("@Eixo::vemOff"); break;
        case Hold::Pull: up("@Eixo::puxaOff"); break;
        case Hold::WalkBack: up("@Eixo::puxTrasOff"); break;
        case Hold::Dive: up("DiveStick"); break;
        case Hold::Look: up("LookStick"); break;
        case Hold::KeyDive:
        case Hold::None: break;
    }
}

void Context::hold(Hold h, int frames) {
    // One hold at a time. Ending the old one also stops a walk; with no hold running, a walk goes
    // on.
    if (hold_ != Hold::None) release();
    bool ok = false;
    switch (h) {
        case Hold::LetOut: ok = down("@Eixo::vaiOn"); break;
        case Hold::ReelIn: ok = down("@Eixo::vemOn"); break;
        case Hold::Pull: ok = down("@Eixo::puxaOn"); break;
        case Hold::WalkBack: ok = down("@Eixo::puxTrasOn"); break;
        case Hold::Dive: ok = down("DiveStick"); break;
        case Hold::Look: ok = down("LookStick"); break;
        case Hold::KeyDive:
            // The keys dive in eight directions, 45 degrees apart.
            holdKeys(keyDive_);
            ok = true;
            break;
        case Hold::None: break;
    }
    // A control that is absent or refuses leaves no hold recorded, though the previous one has
    // ended.
    if (!ok) return;
    hold_ = h;
    holdLeft_ = frames;
}

void Context::holdDiveKeys(engine::Vector2 dir, int frames) {
    // Has to be set before hold, which reads it.
    keyDive_ = dir;
    hold(Hold::KeyDive, frames);
}

void Context::tick() {
    // A hold of 3 frames ends on the third call. One of 0 frames is not counted down and lasts
    // until release.
    if (holdLeft_ > 0 && --holdLeft_ == 0) release();
}

// Lets go of the walk: the move stick's finger comes up, the walking keys too.
void Context::stopWalking() {
    // A key dive does not set keyW_, so its keys stay down here.
    if (keyW_) {
        holdKeys({0, 0});
        keyW_ = false;
    }
    if (walkStick_) {
        walkStick_ = false;
        stickAt_ = {};
        if (scene_)
            if (engine::ScriptTarget* t = engine::Script::findTarget(*scene_, "MoveStick")) t->scriptUp();
    }
}

// The move stick pushed the way the point lies as the walking camera sees it (to the rim while far,
// so the avatar sprints), or the keys without a stick. When the distance stops shrinking (a wall, a
// tree), it sidesteps for a moment.
bool Context::walkToward(const Vector3& target) {
    const engine::Transform* avatar = sight_.avatar();
    if (!avatar) return false;
    Vector3 to = target - avatar->position();
    to.y = 0;
    const float dist = to.magnitude();
    // Near enough counts as arrived, and callers stop on false. It also keeps the divisions by
    // dist below away from zero.
    if (dist < 0.8f) return false;
    if (walkCheckAt_ == 0 || sceneFrame >= walkCheckAt_) {
        // Going from 20 to 19.5 between two checks gains less than 1 and starts a detour to a
        // random side. The first check only records the distance, and a running detour is not
        // restarted.
        if (walkCheckAt_ != 0 && dist > walkCheckDist_ - 1.0f && sceneFrame >= detourUntil_) {
            detourUntil_ = sceneFrame + drawInt(40, 100);
            detourSide_ = draw() < 0.5f ? -1.0f : 1.0f;
        }
        walkCheckAt_ = sceneFrame + 2 * kSecond;
        walkCheckDist_ = dist;
    }
    Vector3 fwd = sight_.walkView() ? sight_.walkView()->forward() : avatar->forward();
    fwd.y = 0;
    // A view pointing straight down has almost no level part to normalize, so the world's forward
    // stands in.
    if (fwd.sqrMagnitude() < 1e-6f) fwd = Vector3::forward();
    fwd = fwd.normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), fwd);
    engine::Vector2 dir{Vector3::Dot(to, right) / dist, Vector3::Dot(to, fwd) / dist};
    // Turns the direction by about 73 degrees: (0, 1) with side 1 becomes (-1, 0.3), mostly left.
    // The length is brought back to 1 below.
    if (sceneFrame < detourUntil_) dir = {dir.x * 0.3f - dir.y * detourSide_, dir.y * 0.3f + dir.x * detourSide_};
    const float m = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (m > 1e-4f) dir = {dir.x / m, dir.y / m};

    engine::ui::RectTransform* stick = sight_.moveStick();
    if (stick && stick->gameObject().activeInHierarchy()) {
        if (!walkStick_) {
            if (keyW_) stopWalking();
            if (!down("MoveStick")) return false;
            walkStick_ = true;
            stickAt_ = {};
        }
        // The stick's drag value is the finger's offset over 0.4 of its size: 0.8 walks, 1.6 sprints.
        const float push = dist > 8 ? 1.6f : 0.8f;
        const engine::Vector2 size = stick->size();
        const engine::Vector2 want{dir.x * push * 0.4f * size.x, dir.y * push * 0.4f * size.y};
        // A drag is a movement, so only the change since the last call is sent. With a size of 100
        // and a far target straight ahead, the first call sends 64 up and the next one 0.
        drag("MoveStick", {want.x - stickAt_.x, want.y - stickAt_.y});
        stickAt_ = want;
        return true;
    }
    // The keys walk in eight directions.
    if (walkStick_) stopWalking();
    // Sets all four keys at each call, so a change of direction also lifts the old ones.
    holdKeys(dir);
    keyW_ = true;
    return true;
}

}  // namespace app::autoplay
