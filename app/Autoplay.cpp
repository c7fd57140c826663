#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/core/ScriptTarget.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Prefs.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/world/Piso.h"
#include "game/session/ProAi.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/line/BotLin.h"
#include "game/bots/tail/BotRabi.h"
#include "game/frontend/TelaIni.h"
#include "game/kite/Eixo.h"
#include "game/kite/Linha.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/session/X1arena.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"

using engine::Vector3;

namespace app {
namespace {

// Decisions come every few frames, as a person's would; holds run for their own number of frames.
constexpr int kDecideMin = 3;
constexpr int kDecideMax = 8;
constexpr long kSecond = 60;
// The scene counts as settled (its object count the reference for leaks) this long after a load.
constexpr long kSettle = 20 * kSecond;
// A tangle's result may land a few frames after the tangle code clears.
constexpr int kTangleGrace = 30;
// The farthest bot kite worth going for, from the hand (the line's maximum is 180).
constexpr float kReach = 150;
// Above this height a loose kite's tail can still meet the line (the street is at 21).
constexpr float kAirborne = 24;

// W, A, S and D held for a direction (x right, y forward), eight ways 45 degrees apart; (0, 0) lets
// go of all four.
void holdKeys(engine::Vector2 dir) {
    engine::Keyboard::setKey(engine::Key::W, dir.y > 0.38f);
    engine::Keyboard::setKey(engine::Key::S, dir.y < -0.38f);
    engine::Keyboard::setKey(engine::Key::D, dir.x > 0.38f);
    engine::Keyboard::setKey(engine::Key::A, dir.x < -0.38f);
}

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::uint64_t splitmix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

void AutoplaySummary::print(std::ostream& out) const {
    char buf[640];
    std::snprintf(buf, sizeof buf,
                  "autoplay: %.2f game seconds, %ld frames, scene %s\n"
                  "autoplay: money %.2f, experience %d, level %d\n"
                  "autoplay: launches %d, contests won %d lost %d, tangles won %d lost %d open %d, tail cuts %d, catches %d\n"
                  "autoplay: duels %d won %d, respawns %d, pauses %d, travels %d, map starts %d, saves %d, dressing room %d\n"
                  "autoplay: errors %d, warnings %d, NaN frames %d, objects %zu (settled %zu, max %zu)%s\n",
                  seconds, frames, scene.c_str(), static_cast<double>(money), xp, level, launches, contestsWon,
                  contestsLost, tanglesWon, tanglesLost, tanglesOpen, tailCuts, catches, duels, duelsWon, respawns, pauses,
                  travels, mapStarts, saves, dressings, errors, warnings, nanFrames, objects, objectsSettled, objectsMax,
                  objectGrowth ? " GROWTH" : "");
    out << buf;
}

Autoplay::Autoplay(std::uint64_t seed)
    : rng_(seed ^ 0x6175746F706C6179ULL), trace_(std::getenv("KITECITY_AUTOPLAY_TRACE") != nullptr) {
    // Count error lines, then hand every line on to whoever printed them before.
    previousSink_ = engine::Log::exchangeSink([this](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) ++sum_.errors;
        if (level == engine::LogLevel::Warning) ++sum_.warnings;
        if (previousSink_)
            previousSink_(level, text);
        else
            std::fprintf(stderr, "%s: %.*s\n", engine::Log::levelName(level), static_cast<int>(text.size()),
                         text.data());
    });
}

Autoplay::~Autoplay() {
    // The scene may be gone by now: only the keys are let go.
    scene_ = nullptr;
    release();
    engine::Log::setSink(std::move(previousSink_));
}

float Autoplay::draw() { return static_cast<float>(splitmix(rng_) >> 40) / static_cast<float>(1ULL << 24); }

int Autoplay::drawInt(int a, int b) {
    if (b <= a) return a;
    return a + static_cast<int>(splitmix(rng_) % static_cast<std::uint64_t>(b - a + 1));
}

bool Autoplay::has(std::string_view path) { return scene_ && engine::Script::findTarget(*scene_, path); }

bool Autoplay::press(std::string_view path) {
    engine::ScriptTarget* t = scene_ ? engine::Script::findTarget(*scene_, path) : nullptr;
    return t && t->scriptPress();
}

bool Autoplay::down(std::string_view path) {
    engine::ScriptTarget* t = scene_ ? engine::Script::findTarget(*scene_, path) : nullptr;
    return t && t->scriptDown();
}

// Lets go of whatever is held: the hold buttons send their release, the dive stick its up.
void Autoplay::release() {
    stopWalking();
    const Hold h = hold_;
    hold_ = Hold::None;
    holdLeft_ = 0;
    if (!scene_) return;
    auto up = [&](std::string_view path) {
        if (engine::ScriptTarget* t = engine::Script::findTarget(*scene_, path)) t->scriptUp();
    };
    switch (h) {
        case Hold::LetOut: up("@Eixo::vaiOff"); break;
        case Hold::ReelIn: up("@Eixo::vemOff"); break;
        case Hold::Pull: up("@Eixo::puxaOff"); break;
        case Hold::WalkBack: up("@Eixo::puxTrasOff"); break;
        case Hold::Dive: up("DiveStick"); break;
        case Hold::Look: up("LookStick"); break;
        case Hold::KeyDive:
            holdKeys({0, 0});
            break;
        case Hold::None: break;
    }
}

// Lets go of the walk: the move stick's finger comes up, the walking keys too.
void Autoplay::stopWalking() {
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

void Autoplay::hold(Hold h, int frames) {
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
    if (!ok) return;
    hold_ = h;
    holdLeft_ = frames;
}

void Autoplay::rescan(engine::Scene& scene) {
    release();
    scene_ = &scene;
    sceneName_ = scene.name();
    sceneFrame_ = 0;
    eixoP_ = scene.findComponent<Eixo>();
    linhaP_ = scene.findComponent<Linha>();
    menuP_ = scene.findComponent<Menu>();
    eixo_ = eixoP_;
    linha_ = linhaP_;
    menu_ = menuP_;
    for (auto& b : bots_) b = nullptr;
    for (auto*& b : botLin_) b = nullptr;
    for (auto& t : tails_) t = nullptr;
    for (auto*& t : botRabi_) t = nullptr;
    for (BotRabi* r : scene.findComponents<BotRabi>()) {
        const int id = r->botId();
        if (id >= 0 && id <= 12) {
            tails_[id] = r;
            botRabi_[id] = r;
        }
    }
    for (BotLin* l : scene.findComponents<BotLin>()) {
        const int id = l->botId();
        if (id >= 0 && id <= 12) {
            bots_[id] = l;
            botLin_[id] = l;
        }
    }
    avatar_ = nullptr;
    if (MovPlayer* m = scene.findComponent<MovPlayer>()) avatar_ = m->euT ? m->euT : &m->transform();
    walkView_ = nullptr;
    if (auto* w = scene.findComponent<engine::ThirdPersonController>()) walkView_ = w->view;
    pisoP_ = scene.findComponent<Piso>();
    piso_ = pisoP_;
    proTalkP_ = scene.findComponent<ProAi>();
    proTalk_ = proTalkP_;
    proShown_ = scene.findByName("ProBot");
    moveStickP_ = nullptr;
    if (engine::GameObject* g = scene.findByName("MoveStick")) moveStickP_ = g->getComponent<engine::ui::RectTransform>();
    moveStick_ = moveStickP_;
    prevWins_ = linhaP_ ? linhaP_->wins() : 0;
    prevLosses_ = linhaP_ ? linhaP_->losses() : 0;
    sum_.objectsSettled = 0;
    // Plans of the session, drawn afresh for each scene.
    nextPause_ = drawInt(40, 80) * kSecond;
    nextTravel_ = drawInt(100, 160) * kSecond;
    nextErrand_ = drawInt(60, 120) * kSecond;
    errand_ = Errand::None;
    nextView_ = drawInt(15, 30) * kSecond;
    nextSlot_ = 0;
    pauseUntil_ = -1;
    chooserSteps_ = -1;
    targetBot_ = 0;
    retarget_ = 0;
    nextPickup_ = drawInt(5, 30) * kSecond;
    nextExit_ = drawInt(280, 400) * kSecond;
    exiting_ = false;
    pickupUntil_ = 0;
    nextDuel_ = drawInt(30, 90) * kSecond;
    duelUntil_ = 0;
    idleSince_ = -1;
    kiteWait_ = 0;
}

void Autoplay::act(engine::Scene& scene) {
    ++frame_;
    // The autoplay plays with a keyboard attached, as on a desktop.
    engine::Keyboard::setPresent(true);
    if (&scene != scene_ || scene.name() != sceneName_ || (menuP_ && !menu_) || (eixoP_ && !eixo_)) rescan(scene);
    ++sceneFrame_;
    if (trace_ && sceneFrame_ % 300 == 0)
        std::fprintf(stderr, "t=%ld mov=%d off=%d inv=%d ativo=%d dist=%.1f deda=%d embol=%d tgt=%d hold=%d want=%.0f pause=%d x1=%d area=%d\n",
                     sceneFrame_ / 60, MovPlayer::movAct, Menu::movOff, Invent::open, Eixo::ativo, Eixo::dist, Pipa::deda,
                     Eixo::embol, targetBot_, static_cast<int>(hold_), wantDist_, Menu::pause, Pipa::x1, Save::playerArea);
    if (holdLeft_ > 0 && --holdLeft_ == 0) release();
    if (wait_-- > 0) return;
    wait_ = drawInt(kDecideMin, kDecideMax);

    // The pause menu: resume when the planned pause is over (or at once, if something else paused).
    // The boot and start screens: through them into a city.
    if (sceneName_ == "Boot" || sceneName_ == "IniTela") {
        release();
        frontScreens();
        return;
    }
    // Now and then leave the city for the start screen, and start the other map from there.
    if (!exiting_ && sceneFrame_ >= nextExit_ && Pipa::x1 == 0 && Eixo::embol == 0 && !Menu::pause) {
        exiting_ = press("@Menu::PauseOn");
        if (exiting_) {
            release();
            nextMap_ = sceneName_ == "DedaW01" ? 2 : 1;
            return;
        }
        nextExit_ = sceneFrame_ + 30 * kSecond;
    }
    if (exiting_ && Menu::pause) {
        // The exit button, then the confirmation.
        if (!press("@Menu::SairTelaIni")) press("@Menu::ConfirSair");
        return;
    }
    exiting_ = false;
    if (Menu::pause) {
        release();
        if (pauseUntil_ < 0 || sceneFrame_ >= pauseUntil_) {
            press("@Menu::Resume");
            pauseUntil_ = -1;
        }
        return;
    }
    // The tutorial overlay shows on the first launch: read it a moment, then close it.
    if (Menu::tuto == 1 && draw() < 0.3f) {
        if (!press("@Tuto::FechaTuto")) press("@Invent::FechaMonoTuto");
    }
    // The start-location chooser (after the intro, or after fast travel): browse a few, then go.
    if (has("@Optz::Escolhido")) {
        release();
        if (chooserSteps_ < 0) {
            chooserSteps_ = drawInt(0, 6);
            chooserBack_ = draw() < 0.5f;
        }
        if (chooserSteps_ > 0) {
            press(chooserBack_ ? "@Optz::LocalVem" : "@Optz::LocalVai");
            --chooserSteps_;
        } else if (press("@Optz::Escolhido")) {
            chooserSteps_ = -1;
        }
        return;
    }
    // Intro, cinematic, hit-and-respawn: the controls are off, so the hands come off them too.
    if (Menu::movOff == ControlsOff::Cinematic || MovPlayer::movAct == PlayerMode::CityOverview ||
        MovPlayer::movAct == PlayerMode::RespawnWait) {
        if (hold_ != Hold::None || keyW_) release();
        return;
    }
    // A duel challenge on the screen: accept it.
    if (Pipa::x1 == 0 && press("@ProAi::Gox1")) {
        release();
        return;
    }
    if (sceneFrame_ >= nextPause_) {
        nextPause_ = sceneFrame_ + drawInt(60, 120) * kSecond;
        if (press("@Menu::PauseOn")) {
            release();
            ++sum_.pauses;
            pauseUntil_ = sceneFrame_ + drawInt(kSecond / 2, 3 * kSecond);
            return;
        }
    }
    // Nobody to fight here for a long while: go somewhere else sooner.
    if (idleSince_ >= 0 && sceneFrame_ - idleSince_ > 40 * kSecond) {
        idleSince_ = -1;
        nextTravel_ = std::min(nextTravel_, sceneFrame_);
    }
    if (sceneFrame_ >= nextTravel_ && Pipa::x1 == 0 && Eixo::embol == 0) {
        nextTravel_ = sceneFrame_ + drawInt(120, 200) * kSecond;
        if (press("@Optz::FastTravel")) {
            release();
            ++sum_.travels;
            return;
        }
    }

    switch (MovPlayer::movAct) {
        case PlayerMode::OnFoot: onFoot(); break;
        case PlayerMode::Kite:
            if (Invent::open)
                inInventory();
            else
                flying();
            break;
        default: release(); break;  // vehicles: nothing to drive yet
    }
}

// The boot screen: a look at the device report, then the skip button (twice: to the second page,
// then on). The start screen: the map choice, the map wanted next, the start button.
void Autoplay::frontScreens() {
    if (sceneName_ == "Boot") {
        if (sceneFrame_ > 2 * kSecond && draw() < 0.3f) press("@Hard::Pula");
        return;
    }
    TelaIni* start = scene_ ? scene_->findComponent<TelaIni>() : nullptr;
    if (!start || sceneFrame_ < kSecond) return;
    if (start->tela != 2) {
        press("@TelaIni::Single");
        return;
    }
    if (start->map != nextMap_) {
        press("@TelaIni::MapVai");
        return;
    }
    if (press("@TelaIni::StartMap")) ++sum_.mapStarts;
    wait_ = 2 * kSecond;  // the loading panel
}

void Autoplay::onFoot() {
    if (hold_ == Hold::Look) return;  // finish looking around
    if (hold_ != Hold::None) release();
    // Now and then look around with the look stick for a moment.
    if (errand_ == Errand::None && draw() < 0.03f) {
        hold(Hold::Look, drawInt(20, 60));
        if (hold_ == Hold::Look) {
            if (engine::ScriptTarget* t = engine::Script::findTarget(*scene_, "LookStick"))
                t->scriptDrag(engine::Vector2{(draw() - 0.5f) * 120, (draw() - 0.5f) * 40});
            return;
        }
    }
    // The errands on foot: save the money, and now and then try clothes on in the dressing room. On
    // foot again (a new start location, a lost kite) with the errands due, they come first.
    if (errand_ == Errand::None && duelDue()) {
        errand_ = Errand::Duel;
        duelUntil_ = sceneFrame_ + 60 * kSecond;
        walkCheckAt_ = 0;
        detourUntil_ = 0;
    }
    if (errand_ == Errand::Duel) {
        // Walk up to a flyer (or the waiting duel opponent) until the challenge shows; the acceptance
        // is in act(). A duel started, or the walk took too long: plan the next one.
        if (Pipa::x1 != 0 || sceneFrame_ > duelUntil_) {
            stopWalking();
            errand_ = Errand::None;
            nextDuel_ = sceneFrame_ + drawInt(90, 180) * kSecond;
            return;
        }
        Vector3 goal;
        if (duelGoal(goal) && walkToward(goal)) return;
        stopWalking();  // there: wait for the dialog
        return;
    }
    if (errand_ == Errand::None && sceneFrame_ >= nextErrand_) {
        nextErrand_ = sceneFrame_ + drawInt(60, 120) * kSecond;
        errand_ = Errand::Save;
        errandTries_ = 10;
    }
    // (The on-foot buttons show a step after the mode changes: each errand tries a few times.)
    if (errand_ == Errand::Save) {
        if (press("@Save::SaveStart")) {
            ++sum_.saves;
            errand_ = draw() < 0.5f ? Errand::Dress : Errand::None;
            errandTries_ = 10;
        } else if (--errandTries_ <= 0) {
            errand_ = Errand::None;
        }
        return;
    }
    if (errand_ == Errand::Dress) {
        if (press("@Save::Personaliza")) {
            ++sum_.dressings;
            errand_ = Errand::Dressing;
            dressPresses_ = drawInt(2, 6);
        } else if (--errandTries_ <= 0) {
            errand_ = Errand::None;
        }
        return;
    }
    if (errand_ == Errand::Dressing) {
        static constexpr const char* kTries[] = {"@Persona::MudaVai", "@Persona::MudaVem", "@Persona::CamisaSet",
                                                 "@Persona::Cor03",   "@Persona::Cor07",   "@Persona::CorPele02",
                                                 "@Persona::CabeloSet", "@Persona::CabeCor04"};
        if (dressPresses_-- > 0) {
            press(kTries[drawInt(0, static_cast<int>(std::size(kTries)) - 1)]);
            wait_ = drawInt(20, 40);
            return;
        }
        press("@DressDoor::Close");
        errand_ = Errand::None;
        return;
    }
    // Now and then go to the nearest pick-up (a landed kite, a bonus) for a while before flying.
    if (sceneFrame_ >= nextPickup_ && avatar_ && scene_) {
        if (pickupUntil_ < sceneFrame_ - 2 * kSecond) pickupUntil_ = sceneFrame_ + 20 * kSecond;
        const Vector3 me = avatar_->position();
        float best = 60;
        const engine::Transform* goal = nullptr;
        for (const auto& o : scene_->objects()) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            if (!(o->tag() == Tags::Bonus) && !(o->tag() == Tags::Pipa)) continue;
            // Something to see and take, not a zone that reacts to a kite.
            if (!o->getComponentInChildren<engine::Renderer>()) continue;
            const float d = Vector3::Distance(o->transform().position(), me);
            if (d > 1.5f && d < best) {
                best = d;
                goal = &o->transform();
            }
        }
        if (goal && sceneFrame_ < pickupUntil_ && walkToward(goal->position())) return;
        stopWalking();
        nextPickup_ = sceneFrame_ + drawInt(20, 60) * kSecond;
    }
    press("@MovPlayer::InventOn");
}

bool Autoplay::duelDue() const {
    return Pipa::x1 == 0 && X1arena::final == 0 && sceneFrame_ >= nextDuel_ && Eixo::embol == 0;
}

// Where to walk for a duel: the waiting duel opponent when it shows, else the nearest city bot's
// flyer standing in the city (touching it on foot offers a duel against its look).
bool Autoplay::duelGoal(Vector3& out) const {
    if (!avatar_ || !scene_) return false;
    const Vector3 me = avatar_->position();
    float best = 1e9f;
    if (pisoP_ && piso_)
        for (int id = 1; id <= 10; ++id) {
            const engine::Collider* c = pisoP_->botCol[static_cast<std::size_t>(id)];
            if (!c || !c->isActiveAndEnabled()) continue;
            const Vector3 p = c->transform().position();
            const float d = Vector3::Distance(p, me);
            if (d < best) {
                best = d;
                out = p;
            }
        }
    if (proTalk_ && proTalkP_ && proShown_ && proShown_->activeInHierarchy()) {
        const Vector3 p = proTalkP_->transform().position();
        if (Vector3::Distance(p, me) < best + 30) {
            best = 0;
            out = p;
        }
    }
    return best < 1e9f;
}

// Walks toward a point as a player would: the move stick pushed the way the point lies as the
// walking camera sees it (to the rim while far, so the avatar sprints), or the keys without a stick.
// When the distance stops shrinking (a wall, a tree), it sidesteps for a moment.
bool Autoplay::walkToward(const Vector3& target) {
    if (!avatar_) return false;
    Vector3 to = target - avatar_->position();
    to.y = 0;
    const float dist = to.magnitude();
    if (dist < 0.8f) return false;
    if (walkCheckAt_ == 0 || sceneFrame_ >= walkCheckAt_) {
        if (walkCheckAt_ != 0 && dist > walkCheckDist_ - 1.0f && sceneFrame_ >= detourUntil_) {
            detourUntil_ = sceneFrame_ + drawInt(40, 100);
            detourSide_ = draw() < 0.5f ? -1.0f : 1.0f;
        }
        walkCheckAt_ = sceneFrame_ + 2 * kSecond;
        walkCheckDist_ = dist;
    }
    Vector3 fwd = walkView_ ? walkView_->forward() : avatar_->forward();
    fwd.y = 0;
    if (fwd.sqrMagnitude() < 1e-6f) fwd = Vector3::forward();
    fwd = fwd.normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), fwd);
    engine::Vector2 dir{Vector3::Dot(to, right) / dist, Vector3::Dot(to, fwd) / dist};
    if (sceneFrame_ < detourUntil_) dir = {dir.x * 0.3f - dir.y * detourSide_, dir.y * 0.3f + dir.x * detourSide_};
    const float m = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (m > 1e-4f) dir = {dir.x / m, dir.y / m};

    engine::ui::RectTransform* stick = moveStick_ ? moveStickP_ : nullptr;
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
        if (engine::ScriptTarget* t = engine::Script::findTarget(*scene_, "MoveStick"))
            t->scriptDrag({want.x - stickAt_.x, want.y - stickAt_.y});
        stickAt_ = want;
        return true;
    }
    // The keys walk in eight directions.
    if (walkStick_) stopWalking();
    holdKeys(dir);
    keyW_ = true;
    return true;
}

void Autoplay::inInventory() {
    if (hold_ != Hold::None) release();
    // A duel is due: close the inventory instead, which leaves the player on foot.
    if (duelDue() && press("@Invent::FechaInv")) return;
    // Now and then try another kite (locked slots just do nothing), then fly.
    if (sceneFrame_ >= nextSlot_) {
        nextSlot_ = sceneFrame_ + drawInt(60, 180) * kSecond;
        char path[32];
        std::snprintf(path, sizeof path, "@Invent::Slot%02d", drawInt(1, 8));
        press(path);
        return;
    }
    press("@Invent::InvReady");
}

// The nearest bot kite in the air with its line out (during a duel, the duel opponent).
int Autoplay::chooseBot() const {
    if (Pipa::x1 == 1) return botLin_[bots::kDuelId] && bb(bots::kDuelId).ativo == 1 ? bots::kDuelId : 0;
    if (!eixoP_ || !eixoP_->eixoIni) return 0;
    // Measured from the hand: a kite out of the line's reach is no target.
    const Vector3 k = eixoP_->eixoIni->position();
    int best = 0;
    float bestD = 1e9f;
    // A loose kite close by is worth more than a fight: its tail can hang on the line.
    for (int id = 1; id <= 10; ++id) {
        BotRabi* r = botRabi_[id];
        if (!r || !tails_[id] || bb(id).deda != -1 || bb(id).aparo != 0 || !r->rab[BotRabi::kPoints - 1]) continue;
        // Still in the air: a kite that came down is put away below the street until it respawns.
        if (r->rab[BotRabi::kPoints - 1]->position().y < kAirborne) continue;
        const float d = Vector3::Distance(r->rab[BotRabi::kPoints - 1]->position(), k);
        if (d < 120 && d < bestD) {
            bestD = d;
            best = id;
        }
    }
    if (best) return best;
    for (int id = 1; id <= 10; ++id) {
        BotLin* l = botLin_[id];
        if (!l || !bots_[id] || bb(id).ativo != 1 || bb(id).deda != 1 || bb(id).cutLin != 0) continue;
        if (!l->col[linesag::kPoints - 1]) continue;
        const float d = Vector3::Distance(l->col[linesag::kPoints - 1]->position(), k);
        if (d < kReach && d < bestD) {
            bestD = d;
            best = id;
        }
    }
    return best;
}

// Drags the dive stick toward the target as the kite sees it: the stick's direction is the roll the
// kite dives along, in the rod's frame without its roll (x right, y up).
bool Autoplay::steerDive(const Vector3& target) {
    if (!eixoP_ || !eixoP_->eixoIni || !eixoP_->eixoFim) return false;
    const Vector3 e = eixoP_->eixoIni->eulerAngles();
    const engine::Quaternion frame = engine::Quaternion::Euler(e.x, e.y, 0);
    const Vector3 local = engine::Quaternion::Inverse(frame) * (target - eixoP_->eixoFim->position());
    engine::Vector2 dir{local.x, local.y};
    const float m = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (m < 1e-3f) return false;
    // A little of a person's imprecision.
    const float jitter = (draw() - 0.5f) * 0.5f;
    const float c = std::cos(jitter), s = std::sin(jitter);
    dir = engine::Vector2{(dir.x * c - dir.y * s) / m, (dir.x * s + dir.y * c) / m};
    // Now and then with the keys, as on a desktop.
    if (draw() < 0.3f) {
        keyDive_ = dir;
        hold(Hold::KeyDive, drawInt(20, 70));
        return hold_ == Hold::KeyDive;
    }
    hold(Hold::Dive, drawInt(20, 70));
    if (hold_ != Hold::Dive) return false;
    if (engine::ScriptTarget* t = engine::Script::findTarget(*scene_, "DiveStick"))
        t->scriptDrag(engine::Vector2{dir.x * 80, dir.y * 80});
    return true;
}

void Autoplay::tangled() {
    // Tap the tug-of-war, mostly; sometimes walk back with it, sometimes miss a beat.
    if (hold_ != Hold::None && hold_ != Hold::WalkBack) release();
    if (hold_ == Hold::None && draw() < 0.1f) hold(Hold::WalkBack, drawInt(30, 90));
    if (draw() < 0.85f) press("@Eixo::puxEmbol");
    wait_ = drawInt(2, 6);
}

void Autoplay::flying() {
    // No kite in the air (not launched, or lost): after a moment reopen the inventory and relaunch.
    if (Eixo::ativo != 1 || Pipa::deda == KiteState::Lost) {
        if (hold_ != Hold::None) release();
        kiteWait_ += wait_ + 1;
        if (kiteWait_ > 3 * kSecond) {
            kiteWait_ = 0;
            press("@MovPlayer::InventOn");
        }
        return;
    }
    kiteWait_ = 0;
    if (Eixo::embol != 0) {
        tangled();
        return;
    }
    if (hold_ == Hold::WalkBack) release();
    // A loose kite hangs on the line: reel it in.
    for (int id = 1; id <= 10; ++id)
        if (bb(id).aparo == 1) {
            if (hold_ != Hold::ReelIn && Eixo::dist > 2) hold(Hold::ReelIn, drawInt(30, 90));
            return;
        }
    // A duel is due: bring the kite home (it docks at the hand, and the player stands on foot).
    if (duelDue()) {
        if (hold_ == Hold::None) hold(Hold::ReelIn, drawInt(60, 120));
        return;
    }
    if (hold_ != Hold::None) return;  // finish the move in hand

    if (sceneFrame_ >= nextView_) {
        nextView_ = sceneFrame_ + drawInt(20, 60) * kSecond;
        press("@MovPlayer::mudaCam");
    }
    const bool targetGone = !targetBot_ || (bb(targetBot_).deda != 1 && bb(targetBot_).deda != -1) ||
                            bb(targetBot_).aparo != 0;
    // A kite just cut loose falls right by the line that cut it: go for its tail at once.
    const bool targetLoose = targetBot_ && bb(targetBot_).deda == -1 && !aimTail_;
    if (sceneFrame_ >= retarget_ || targetGone || targetLoose) {
        targetBot_ = chooseBot();
        retarget_ = sceneFrame_ + drawInt(4, 9) * kSecond;
        aimTail_ = (targetBot_ && bb(targetBot_).deda == -1) || draw() < 0.5f;
        wantDist_ = static_cast<float>(drawInt(35, 90));
    }
    // The line must reach past what it is to cross: the kite then sweeps the line through it.
    Vector3 aim{};
    const bool haveAim = targetBot_ && eixoP_ && eixoP_->eixoIni && aimPoint(targetBot_, aim);
    if (haveAim) {
        const float reach = Vector3::Distance(aim, eixoP_->eixoIni->position());
        wantDist_ = std::clamp(reach + 6, 25.0f, kReach + 10);
    }
    if (Eixo::dist < wantDist_ - 4) {
        hold(Hold::LetOut, drawInt(20, 60));
        return;
    }
    if (Eixo::dist > wantDist_ + 20) {
        hold(Hold::ReelIn, drawInt(20, 45));
        return;
    }
    if (haveAim)
        idleSince_ = -1;
    else if (idleSince_ < 0)
        idleSince_ = sceneFrame_;
    if (!haveAim) {
        // Nobody to fight: fly about.
        if (draw() < 0.3f && eixoP_ && eixoP_->eixoFim) {
            const Vector3 k = eixoP_->eixoFim->position();
            steerDive(k + Vector3{draw() * 20 - 10, draw() * 10, draw() * 20 - 10});
        }
        return;
    }
    // Steer the kite to where the line, seen from the hand, passes through the aim point.
    const Vector3 hand = eixoP_->eixoIni->position();
    const Vector3 goal = hand + (aim - hand).normalized() * Eixo::dist;
    const float d = Vector3::Distance(goal, eixoP_->eixoFim->position());
    if (d < 6 && draw() < 0.5f)
        hold(Hold::Pull, drawInt(15, 40));
    else
        steerDive(goal);
}

// A point of the target to cross: its tail (a loose kite's always), or a point along its line.
bool Autoplay::aimPoint(int id, Vector3& out) {
    if (aimTail_ && botRabi_[id] && tails_[id]) {
        const engine::Transform* t = botRabi_[id]->rab[static_cast<std::size_t>(drawInt(4, BotRabi::kPoints - 1))];
        if (t && t->position().y >= kAirborne) {
            out = t->position();
            return true;
        }
    }
    if (bb(id).deda != 1 || !botLin_[id] || !bots_[id]) return false;
    // Mostly just below the kite: a kite cut there falls with its tail across the line that cut it.
    const int from = draw() < 0.7f ? linesag::kPoints - 4 : linesag::kPoints / 2;
    const engine::Transform* p = botLin_[id]->col[static_cast<std::size_t>(drawInt(from, linesag::kPoints - 2))];
    if (!p) return false;
    out = p->position();
    return true;
}

void Autoplay::countEvents() {
    // Line contests and tangles, from the player's line counters.
    const int wins = linhaP_ && linha_ ? linhaP_->wins() : prevWins_;
    const int losses = linhaP_ && linha_ ? linhaP_->losses() : prevLosses_;
    const int dw = wins - prevWins_, dl = losses - prevLosses_;
    prevWins_ = wins;
    prevLosses_ = losses;
    if (trace_ && (dw || dl))
        std::fprintf(stderr, "frame %ld contest +%d -%d deda %d ativo %d dist %.1f hp %d\n", frame_, dw, dl, Pipa::deda,
                     Eixo::ativo, Eixo::dist, Invent::hp);
    const bool inTangle = Eixo::embol != 0 || prevEmbol_ != 0 || tangleGrace_ > 0;
    if (Eixo::embol != 0 && prevEmbol_ == 0) {
        tangleWins0_ = sum_.tanglesWon;
        tangleLosses0_ = sum_.tanglesLost;
    }
    // The line's counters go up once per touching segment, so one crossing can add several: the
    // frame with any rise, and the rises of the next half second, are one result as the player sees
    // it (one line cut).
    const int won = dw > 0 && frame_ - lastWin_ > kTangleGrace ? 1 : 0;
    const int lost = dl > 0 && frame_ - lastLoss_ > kTangleGrace ? 1 : 0;
    if (dw > 0) lastWin_ = frame_;
    if (dl > 0) lastLoss_ = frame_;
    if (inTangle && (won || lost)) {
        sum_.tanglesWon += won;
        sum_.tanglesLost += lost;
    } else {
        sum_.contestsWon += won;
        sum_.contestsLost += lost;
    }
    if (Eixo::embol == 0 && prevEmbol_ != 0) tangleGrace_ = kTangleGrace;
    if (tangleGrace_ > 0 && --tangleGrace_ == 0 && sum_.tanglesWon == tangleWins0_ && sum_.tanglesLost == tangleLosses0_)
        ++sum_.tanglesOpen;
    if (trace_ && (Eixo::embol != prevEmbol_ || Eixo::escape != prevEscape_))
        std::fprintf(stderr, "frame %ld embol %d escape %d clock %d\n", frame_, Eixo::embol, Eixo::escape, Menu::clockS);
    // A tangle can start and shake loose within one frame: only its escape flag is left to see.
    if (Eixo::escape == 1 && prevEscape_ != 1 && prevEmbol_ == 0 && Eixo::embol == 0 && tangleGrace_ == 0)
        ++sum_.tanglesOpen;
    prevEscape_ = Eixo::escape;
    prevEmbol_ = Eixo::embol;

    // Catches: a loose bot kite hooks onto the player's line.
    for (int id = 1; id <= 10; ++id) {
        if (bb(id).aparo == 1 && prevAparo_[id] != 1) ++sum_.catches;
        prevAparo_[id] = bb(id).aparo;
        if (bb(id).cut == 1 && prevCut_[id] != 1) ++sum_.tailCuts;
        prevCut_[id] = bb(id).cut;
    }
    // Duels, launches and respawns.
    if (Pipa::x1 == 1 && prevX1_ != 1) ++sum_.duels;
    if (Pipa::x1 != 1 && prevX1_ == 1 && X1arena::final == 1) ++sum_.duelsWon;
    prevX1_ = Pipa::x1;
    if (Eixo::ativo == 1 && prevAtivo_ != 1) ++sum_.launches;
    prevAtivo_ = Eixo::ativo;
    if (MovPlayer::movAct == PlayerMode::RespawnWait && prevMovAct_ != PlayerMode::RespawnWait) ++sum_.respawns;
    prevMovAct_ = MovPlayer::movAct;
}

void Autoplay::checkTransforms(engine::Scene& scene) {
    bool bad = false;
    for (const auto& o : scene.objects()) {
        if (o->destroyed()) continue;
        const engine::Transform& t = o->transform();
        const engine::Quaternion& q = t.localRotation();
        if (!finite(t.localPosition()) || !finite(t.localScale()) || !std::isfinite(q.x) || !std::isfinite(q.y) ||
            !std::isfinite(q.z) || !std::isfinite(q.w)) {
            if (sum_.nanFrames == 0)
                engine::Log::warning("autoplay: a non-finite transform at " + o->path());
            bad = true;
            break;
        }
    }
    if (bad) ++sum_.nanFrames;
}

void Autoplay::observe(engine::Scene& scene) {
    if (&scene != scene_ || scene.name() != sceneName_) rescan(scene);
    countEvents();
    checkTransforms(scene);
    std::size_t live = 0;
    for (const auto& o : scene.objects())
        if (!o->destroyed()) ++live;
    sum_.frames = frame_;
    sum_.seconds = engine::Time::unscaledTime();
    sum_.scene = scene.name();
    sum_.money = Menu::din;
    if (menuP_ && menu_) {
        sum_.xp = menuP_->xpNow();
        sum_.level = menuP_->levelNow();
    }
    sum_.objects = live;
    if (sceneFrame_ == kSettle) sum_.objectsSettled = live;
    if (sum_.objectsSettled) {
        sum_.objectsMax = std::max(sum_.objectsMax, live);
        if (live > sum_.objectsSettled + kEffectsAlive) sum_.objectGrowth = true;
    }
}

bool checkStore(const std::string& dir, const AutoplaySummary& s, std::string& why) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(dir) / "prefs.txt";
    std::ifstream in(file);
    std::string header;
    if (!in || !std::getline(in, header)) {
        why = "no store at " + file.string();
        return false;
    }
    if (header.rfind("kitecity-prefs", 0) != 0) {
        why = "the store has no header: " + header;
        return false;
    }
    in.close();
    engine::Prefs::open(dir);
    const bool bad = fs::exists(fs::path(dir) / "prefs.bad");
    const int xp = engine::Prefs::getInt("xp", -1);
    const int level = engine::Prefs::getInt("level", -1);
    engine::Prefs::close();
    if (bad) {
        why = "the store was refused on reopening";
        return false;
    }
    // Progress that was never stored reads as missing; anything stored must be what the run ended with.
    if ((xp != -1 && xp != s.xp) || (level != -1 && level != s.level)) {
        why = "the store reads experience " + std::to_string(xp) + " level " + std::to_string(level) +
              ", the run ended with " + std::to_string(s.xp) + " and " + std::to_string(s.level);
        return false;
    }
    return true;
}

}  // namespace app
