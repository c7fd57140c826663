#pragma once
#include <array>
#include <string_view>

#include "engine/core/Tag.h"
#include "engine/math/Vector3.h"

// The eleven opposing kite flyers: ten city bots (ids 1..10) and the duel opponent (id 12). Every bot
// role (control, aim guide, kite body, flyer, line, segment trigger, tail) is one class parameterised
// by bot id; the only differences between the bots are the rows of the settings table below and the
// group they belong to. The id doubles as the tangle code held in Eixo::embol; 11 is never used.

enum class BotGroup {
    A,     // bot 1: also wakes the gated bots 6, 8 and 10 at area changes
    B,     // the ordinary bots 2, 3, 4, 5, 7 and 9
    C,     // bots 6, 8 and 10: fly only while the player is in kite mode
    Duel,  // the duel opponent
};

// Which of the clock's random publishers (Menu::rand45g .. Menu::rand360g) gives one tumble axis.
enum class RandPub { P45, P90, P180, P360 };

// A tumble target: each axis takes the current value of its publisher; the rate times the step time
// is the fraction of the way turned per physics step.
struct BotTumble {
    RandPub x, y, z;
    float rate;
};

struct BotSettings {
    int id;
    const char* tag;  // tag of the bot's line segments, "B01".."B10" or "Pro"
    BotGroup group;
    bool oddSeconds;          // its attack permission is re-drawn on odd clock seconds (else even)
    const char* landedClone;  // scene object names of its clones ("" for the duel opponent)
    const char* caughtClone;
    engine::Vector3 parkingSpot;  // where a landed clone below the ground height is put away
    float groundHeight;           // 21 for the city bots, 0 for the duel opponent
    float attackThreshold;        // the player's line must be strictly longer for an attack
    // Respawn line strength, an integer in [hpLow, hpHighExclusive); for the duel opponent both are
    // offsets from the player's Invent::hp (hpRelativeToPlayer).
    int hpLow, hpHighExclusive;
    bool hpRelativeToPlayer;
    BotTumble looseTumble;    // loose kite, once lastAct is 2
    BotTumble droppedTumble;  // dropped from the player's line (city bots only)
    float catchTearTime;      // seconds of pulling before a caught kite tears off (city bots only)
    float catchSpinPulling, catchSpinIdle;  // degrees per second
    // Flyer re-colour steps on touching a "Bonus" object; all false: no reaction at all.
    bool recolourSkin, recolourHair, recolourClothes0, recolourClothes1;
    bool carHitEffects;
    bool lineColourAtCreation;
    bool hasFlyer;

    bool isDuel() const { return group == BotGroup::Duel; }
    bool kiteModeGated() const { return group == BotGroup::C; }
    bool enablesGatedBots() const { return group == BotGroup::A; }
    bool hasActPack02() const { return id != 1; }
    bool publicRetomada() const { return group == BotGroup::C || group == BotGroup::Duel; }
    bool hasInvStart() const { return group == BotGroup::C; }
    bool canBeCaught() const { return !isDuel(); }
};

namespace bots {

constexpr int kDuelId = 12;
constexpr int kMaxId = 12;
// Every bot id in roster order.
constexpr std::array<int, 11> kIds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, kDuelId};
// The city bots whose permission each clock parity re-draws, in draw order.
constexpr std::array<int, 5> kEvenDraw{2, 4, 6, 8, 10};
constexpr std::array<int, 5> kOddDraw{1, 3, 5, 7, 9};

constexpr bool isBotId(int id) { return (id >= 1 && id <= 10) || id == kDuelId; }
constexpr bool isCityBot(int id) { return id >= 1 && id <= 10; }

// The row of a bot id; an id that is not a bot gets the duel opponent's row (callers check isBotId).
const BotSettings& settings(int id);
// The bot whose line tag this is (exact, case-sensitive), or 0.
int idFromTag(const engine::Tag& tag);
int idFromTag(std::string_view tag);
// The interned line tag of a bot id.
const engine::Tag& tagOf(int id);
// The current value of a clock publisher.
float publisherValue(RandPub p);

}  // namespace bots
