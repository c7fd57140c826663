/*
 * Reacts to colliders entering and leaving its volume: the trigger handlers sort each contact by
 * tag, name or address and pass it to the footsteps, the map, the chest, the duel prompt or the
 * pedestrians' route. A surface contact stores its type in tip, which later picks the footstep
 * clips. Much of the state is shared with other classes: Save::naAgua and Save::naAreia change how
 * a surface counts, Menu::bau holds the chest's stage, and Map reads the map flag. Whatever takes
 * time runs in a sequence, so the handlers return at once and several sequences may overlap.
 */
#include "game/world/Piso.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/render/Light.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/session/Slots.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"
#include "game/world/ExCol.h"

namespace {

const engine::Tag kPeDir{"PeDir"};
const engine::Tag kPeEsq{"PeEsq"};
const engine::Tag kBauFar{"BauFar"};
const engine::Tag kBauNear{"BauNear"};
const engine::Tag kBotaoCash{"BotaoCash"};
const engine::Tag kGates{"Gates"};

// Step types, which also index the footstep clips in fours.
constexpr int kSand = 0;
constexpr int kHard = 1;
constexpr int kWood = 2;
constexpr int kWater = 3;

// Where the spent chest waits until the next area entry after the minute rolls over.
const engine::Vector3 kChestParking{0, 0, 256};

void spawn(const engine::Template& fx, const engine::Transform* at) {
    if (fx && at) engine::instantiate(fx, at->position(), at->rotation());
}

}  // namespace

void Piso::awake() {
    // The map of the city left last is not open in this one (its button would stay hidden).
    map = false;
}

int Piso::botOf(const engine::Collider& c) const {
    // Slot 0 is not searched, as 0 is the answer for no bot. An empty slot cannot match, since the
    // address of c is never null.
    for (int n = 1; n <= 10; ++n)
        if (botCol[static_cast<std::size_t>(n)] == &c) return n;
    return 0;
}

// The step type always follows the surface; the sound and the effect only when the player comes down
// on it (not grounded yet), on foot or flying, and not over a sound already playing.
void Piso::landing(int type) {
    tip = type;
    if (!cctr || cctr->isGrounded() || MovPlayer::movAct > PlayerMode::Kite) return;
    if (!aud || aud->isPlaying()) return;
    // Dry surfaces have one clip each, at the index of their type (wood plays pulo[2]); water
    // draws 3, 4 or 5.
    const int clip = type == kWater ? engine::Random::range(3, 6) : type;
    spawn(fxPiso[type == kWater ? 2 : 0], peP);
    if (const engine::AudioClipRef& c = pulo[static_cast<std::size_t>(clip)]) {
        aud->setClip(c);
        aud->play();
    }
}

void Piso::footstep() {
    if (!aud || aud->isPlaying()) return;
    // Four clips for each type: wood, 2, gives 8 + 0..3, so 8..11, and water ends at 15.
    const int clip = 4 * tip + engine::Random::range(0, 4);
    if (const engine::AudioClipRef& c = passo[static_cast<std::size_t>(clip)]) {
        aud->setClip(c);
        aud->play();
        if (tip == kWater) spawn(fxPiso[1], peP);
    }
}

void Piso::gates(bool on) {
    if (!portao) return;
    // The gate object itself stays active; only a behaviour on it is switched.
    if (auto* b = portao->getComponent<engine::Behaviour>()) b->setEnabled(on);
}

void Piso::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    const engine::Tag& tag = g.tag();
    const engine::Tag& name = g.nameTag();
    // 1..4: surfaces.
    if (tag == Tags::Chao && Save::naAgua == 0) landing(kSand);
    // The Save flags decide what a solid counts as: hard with both at 0, sand with naAreia at 1,
    // water with naAgua at 1. With both at 1 the last two calls both run, and tip ends as water.
    if (tag == Tags::Concreto || tag == Tags::Cenario) {
        if (Save::naAreia == 0 && Save::naAgua == 0) landing(kHard);
        if (Save::naAreia == 1) landing(kSand);
        if (Save::naAgua == 1) landing(kWater);
    }
    if (tag == Tags::Madeira) landing(kWood);
    if (tag == Tags::Agua) landing(kWater);
    // 5, 6: the feet.
    if (name == kPeDir) {
        // Only right-foot contacts are counted. The fifth starts the sand refresh and resets the
        // count, whether or not a step sounds.
        if (++passada >= 5) {
            passada = 0;
            startSequence(AreiaCol());
        }
        footstep();
    }
    if (name == kPeEsq) footstep();
    // 7: the respawn pad.
    if (tag == Tags::Respawn && MovPlayer::movAct == PlayerMode::OnFoot && Pipa::x1 == 0) {
        // With both flags cleared, the next concrete or scenery contact counts as hard again.
        Save::naAgua = 0;
        Save::naAreia = 0;
        tip = kHard;
    }
    // 8..10: the ad chest's zones.
    if (name == kBauFar) slots::show(bauGo, true);
    if (name == kBauNear) {
        Menu::bau = 1;
        FechaCoisas();
    }
    if (name == kBotaoCash) {
        slots::show(btnCash, true);
        startSequence(BauBtn());
    }
    // 11: the city areas; five of them feed the pedestrians their route.
    for (int n = 1; n <= 12; ++n) {
        if (name != Names::area(n)) continue;
        // The chest moves on every area entry, so this comes before the check that skips a route
        // already laid out.
        MultiAtos();
        // Laying the route again would send the pedestrians to new points. Areas without a route
        // leave way alone, so entering 3, 4 and 3 again lays out route 3 once.
        if (way == n) break;
        switch (n) {
            case 1: way = 1; WayP01(); break;
            case 2:
                // When the stage is higher, way stays as it was, so a later entry can still lay
                // out this route.
                if (Menu::stageMap <= 1) {
                    way = 2;
                    WayP02();
                }
                break;
            case 3: way = 3; WayP03(); break;
            case 5: way = 5; WayP05(); break;
            case 6: way = 6; WayP06(); break;
            default: break;
        }
        break;
    }
    // 12: the city bots' flyers.
    if (const int n = botOf(other)) {
        // Stored even when X1BotStart declines to show the prompt.
        botX1 = n;
        X1BotStart();
    }
    // 13, 14: the traffic cars and the shop zone close the map.
    for (int n = 1; n <= 4; ++n)
        if (name == Names::carMov(n) || name == Names::colCar(n)) MapOff();
    if (name == Names::AreaBuy) {
        MapOff();
        FechaCoisas();
    }
    // 15.
    if (name == kGates) gates(true);
}

void Piso::onTriggerExit(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    const engine::Tag& name = g.nameTag();
    // Until the next surface contact, steps after water sound like sand.
    if (g.tag() == Tags::Agua) tip = kSand;
    if (name == kBauFar) slots::show(bauGo, false);
    if (name == kBauNear) {
        Menu::bau = 0;
        // Made now, at the place cash has before CloseBau moves it 0.2 s later.
        spawn(fxBonus[0], cash);
        startSequence(CloseBau());
    }
    if (name == kBotaoCash) slots::show(btnCash, false);
    if (name == kGates) gates(false);
    if (botOf(other) != 0) X1BotEnd();
}

// --- The map ---------------------------------------------------------------------------------------

void Piso::MapOn() {
    map = true;
    slots::enable(mono[0], true);
    engine::Time::setTimeScale(1);
}

void Piso::MapOff() {
    map = false;
    startSequence(FechaMapa());
}

engine::Sequence Piso::FechaMapa() {
    co_await engine::wait(0.2f);
    // A map opened again within the 0.2 s keeps its screen running.
    if (!map) slots::enable(mono[0], false);
}

// --- The ad chest ----------------------------------------------------------------------------------

void Piso::MultiAtos() {
    // -1 marks a spent chest: it stays parked until Menu::bau is given another value.
    if (Menu::bau == -1) return;
    engine::Transform* chest = adp[0];
    const int area = Save::playerArea;
    // adp[0] is the chest and adp[1..12] its place in each area. In area 0 the place is the chest
    // itself, so it stays where it is, as it does for an empty slot.
    engine::Transform* place = area >= 0 && area <= 12 ? adp[static_cast<std::size_t>(area)] : nullptr;
    if (chest && place) chest->setPositionAndRotation(place->position(), place->rotation());
}

void Piso::FechaCoisas() {
    Menu::barOpt = false;
    engine::Time::setTimeScale(1);
}

void Piso::AdPego() {
    slots::show(btnCash, false);
    for (engine::ui::RectTransform* r : tgt)
        if (r) r->setAnchoredPosition(engine::Vector2{500, -40});
    if (adp[0]) adp[0]->setPosition(kChestParking);
    slots::show(bauGo, false);
    spawn(fxBonus[0], peP);
    spawn(fxBonus[1], peP);
    startSequence(PosPego());
}

engine::Sequence Piso::BauBtn() {
    co_await engine::wait(0.2f);
    // Even steps enlarge the button and odd ones restore it. The last, k = 7, comes at 0.2 + 7 x
    // 0.2 = 1.6 s and leaves it at 1.0.
    for (int k = 0; k < 8; ++k) {
        const float s = k % 2 == 0 ? 1.2f : 1.0f;
        if (useBtn) useBtn->setLocalScale(engine::Vector3{s, s, 0});
        if (k < 7) co_await engine::wait(0.2f);
    }
}

// Runs both after leaving the chest and after taking its prize. It writes only fixed values, so a
// second run changes nothing.
engine::Sequence Piso::CloseBau() {
    co_await engine::wait(0.2f);
    if (bauTmp) bauTmp->setLocalEulerAngles(engine::Vector3{0, -90, 90});
    if (cash) cash->setLocalPosition(engine::Vector3{0, 0, -0.8f});
    if (cashLuz) {
        cashLuz->setEnabled(false);
        cashLuz->setIntensity(0);
    }
    slots::show(intoBau, false);
}

engine::Sequence Piso::PosPego() {
    co_await engine::wait(0.4f);
    // Set 0.4 s after the chest is parked. If parking it makes the player leave the near zone,
    // onTriggerExit writes 0 first and this -1 still wins.
    Menu::bau = -1;
    startSequence(CloseBau());
}

// --- The duel challenge ----------------------------------------------------------------------------

void Piso::X1BotStart() {
    if (MovPlayer::movAct != PlayerMode::OnFoot || Menu::movOff != ControlsOff::On) return;
    Save::x1Load = true;
    slots::show(x1Diag, true);
    FechaCoisas();
}

void Piso::X1BotEnd() {
    Save::x1Load = false;
    slots::show(x1Diag, false);
    // While Pipa::x1 is not 0, the bot's number outlasts the contact with its collider.
    if (Pipa::x1 == 0) botX1 = 0;
}

// --- The sand refresh ------------------------------------------------------------------------------

engine::Sequence Piso::AreiaCol() {
    Save::naAreia = 0;
    // With a sea stretch showing (marPos 1..8) pieces 0..2 are hidden, otherwise 3 and 4.
    if (ExCol::marPos >= 1) {
        for (std::size_t k = 0; k <= 2; ++k) slots::show(areiaGo[k], false);
    } else {
        for (std::size_t k = 3; k <= 4; ++k) slots::show(areiaGo[k], false);
    }
    co_await engine::wait(0.3f);
    // Shows both groups, so a change of marPos during the wait leaves no piece hidden.
    for (engine::GameObject* g : areiaGo) slots::show(g, true);
    co_await engine::wait(0.3f);
    // On any other surface this collider stays on. Switching it back on below has no condition, so
    // a change of tip during the wait cannot leave it off.
    if (tip == kSand) slots::enable(chaoCol, false);
    co_await engine::wait(0.3f);
    slots::enable(chaoCol, true);
}

// --- The pedestrians' route ------------------------------------------------------------------------

void Piso::wayP(const std::array<engine::Transform*, 33>& route) {
    // NpcsArea waits 0.2 s before it reads pedWp, so the loop below has moved the points by then.
    // The points are moved in place and keep their indices; one without a counterpart in the route
    // stays where it was.
    startSequence(NpcsArea());
    for (std::size_t i = 0; i < pedWp.size(); ++i)
        if (pedWp[i] && route[i]) pedWp[i]->setPosition(route[i]->position());
}

void Piso::WayP01() { wayP(wp01); }
void Piso::WayP02() { wayP(wp02); }
void Piso::WayP03() { wayP(wp03); }
void Piso::WayP05() { wayP(wp05); }
void Piso::WayP06() { wayP(wp06); }

engine::Sequence Piso::NpcsArea() {
    // The agents are off while their pedestrians are placed by hand, as a running agent steers the
    // transform itself. Placing comes at 0.2 s, the agents return at 0.4 s and the colNpc objects
    // follow at 0.6 s.
    for (std::size_t k = 1; k <= 6; ++k) slots::enable(navNpc[k], false);
    co_await engine::wait(0.2f);
    for (std::size_t k = 1; k <= 6; ++k) {
        // Route point 32 is never drawn.
        engine::Transform* p = pedWp[static_cast<std::size_t>(engine::Random::range(0, 32))];
        // Each draw is independent, so two pedestrians can start at the same point.
        if (npc[k] && p) npc[k]->setPosition(p->position());
    }
    co_await engine::wait(0.2f);
    for (std::size_t k = 1; k <= 6; ++k) slots::enable(navNpc[k], true);
    co_await engine::wait(0.2f);
    // Reads the positions again, because the agents have been running for 0.2 s and may have left
    // the drawn points.
    for (std::size_t k = 1; k <= 6; ++k)
        if (colNpc[k] && npc[k]) colNpc[k]->setPosition(npc[k]->position());
}

void Piso::describe(std::string& out) const {
    out += "[tip=" + std::to_string(tip) + " passada=" + std::to_string(passada) + " way=" + std::to_string(way) +
           " map=" + std::to_string(map ? 1 : 0) + " botX1=" + std::to_string(botX1) + "]";
}
