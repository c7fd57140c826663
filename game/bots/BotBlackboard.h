#pragma once
#include <array>

#include "game/bots/BotRoster.h"

// The bot blackboard: one record per bot id (1..10, and 12 for the duel opponent). Each member is
// what the Parts call a public static of one of the bot's role classes; the per-id aliases below
// (B01eixo .. Proeixo, B01pip .. Propip, B01lin .. Prolin, B01rabi .. B10rabi) give those names
// (`B07lin::hp`, `Proeixo::ativo`) and reach the same record, so code that loops over bots uses
// BotBlackboard::of(id) and code that names one bot reads like the rest of the board.
// Like every static of the board the records live for the whole run and survive scene loads; they
// are zero at program start.
struct BotBlackboard {
    // Control class (BotEixo).
    int ativo = 0;      // 1 the bot holds its kite on its line and its control runs
    int action = 0;     // bot action code: 0 stabilise, 1 pull, 2 dive, 3 post-pull spin, 4 let out, 5 reel in
    int lastAct = 0;    // 1 while pulling or diving, else 0; 2 once the kite has been loose over 1 s
    int decide = 0;     // attack permission drawn by the game clock; an attack may start only above 1
    int super = 0;      // duel opponent only: super-attack value 0..4
    float distLin = 0;  // line length (local z of the rod end)
    bool puxa = false;  // read and written by no component
    float tgtDir = 0;   // aim roll, degrees (0, 45, .., 315)
    float backDir = 0;  // dive roll, degrees
    // Kite body class (BotPip).
    bool hit = false;  // read and written by no component
    int deda = 0;      // kite state: 1 flying, -1 loose, 0 before the first respawn
    int solo = 0;      // landing state: 0 airborne, 1 landed or stood down, 2 caught (a static for 6, 8, 10)
    // Line class (BotLin).
    int hp = 0;      // line strength compared in line contests
    int cutLin = 0;  // 1 while the line's cut animation runs
    // Tail class (BotRabi; city bots only).
    int aparo = 0;  // catch state: 0 none, 1 hangs on the player's line, -1 dropped and falling
    int cut = 0;    // 1 while the outer half of the tail is gone

    // The record of a bot id. Ids that are not bots (0, 11) have records nobody uses.
    static BotBlackboard& of(int id);
    // Every record back to its program-start value (tests and a new run; part of resetBoard()).
    static void resetAll();

    static std::array<BotBlackboard, bots::kMaxId + 1> records;
};

inline std::array<BotBlackboard, bots::kMaxId + 1> BotBlackboard::records{};
inline BotBlackboard& BotBlackboard::of(int id) {
    return records[static_cast<unsigned>(id) <= static_cast<unsigned>(bots::kMaxId) ? id : 0];
}
inline void BotBlackboard::resetAll() { records.fill(BotBlackboard{}); }

// Short form used across the game code: bb(7).hp is B07lin::hp.
inline BotBlackboard& bb(int id) { return BotBlackboard::of(id); }

// Per-id aliases. They hold no code and no state of their own: each static is a reference into the
// bot's record.
template <int Id>
struct BotEixoBoard {
    static_assert(bots::isBotId(Id));
    static constexpr int id = Id;
    static inline int& ativo = BotBlackboard::records[Id].ativo;
    static inline int& action = BotBlackboard::records[Id].action;
    static inline int& lastAct = BotBlackboard::records[Id].lastAct;
    static inline int& decide = BotBlackboard::records[Id].decide;
    static inline float& distLin = BotBlackboard::records[Id].distLin;
    static inline bool& puxa = BotBlackboard::records[Id].puxa;
    static inline float& tgtDir = BotBlackboard::records[Id].tgtDir;
    static inline float& backDir = BotBlackboard::records[Id].backDir;
};
// The duel opponent's control adds the super-attack value.
struct ProEixoBoard : BotEixoBoard<bots::kDuelId> {
    static inline int& super = BotBlackboard::records[bots::kDuelId].super;
};

template <int Id>
struct BotPipBoard {
    static_assert(bots::isBotId(Id));
    static constexpr int id = Id;
    static inline bool& hit = BotBlackboard::records[Id].hit;
    static inline int& deda = BotBlackboard::records[Id].deda;
};
// Bots 6, 8 and 10 publish their landing state (the other kite bodies keep it to themselves).
template <int Id>
struct BotPipGatedBoard : BotPipBoard<Id> {
    static_assert(Id == 6 || Id == 8 || Id == 10);
    static inline int& solo = BotBlackboard::records[Id].solo;
};

template <int Id>
struct BotLinBoard {
    static_assert(bots::isBotId(Id));
    static constexpr int id = Id;
    static inline int& hp = BotBlackboard::records[Id].hp;
    static inline int& cutLin = BotBlackboard::records[Id].cutLin;
};

// The duel opponent's tail has no blackboard members, so there is no Prorabi alias.
template <int Id>
struct BotRabiBoard {
    static_assert(bots::isCityBot(Id));
    static constexpr int id = Id;
    static inline int& aparo = BotBlackboard::records[Id].aparo;
    static inline int& cut = BotBlackboard::records[Id].cut;
};

using B01eixo = BotEixoBoard<1>;
using B02eixo = BotEixoBoard<2>;
using B03eixo = BotEixoBoard<3>;
using B04eixo = BotEixoBoard<4>;
using B05eixo = BotEixoBoard<5>;
using B06eixo = BotEixoBoard<6>;
using B07eixo = BotEixoBoard<7>;
using B08eixo = BotEixoBoard<8>;
using B09eixo = BotEixoBoard<9>;
using B10eixo = BotEixoBoard<10>;
using Proeixo = ProEixoBoard;

using B01pip = BotPipBoard<1>;
using B02pip = BotPipBoard<2>;
using B03pip = BotPipBoard<3>;
using B04pip = BotPipBoard<4>;
using B05pip = BotPipBoard<5>;
using B06pip = BotPipGatedBoard<6>;
using B07pip = BotPipBoard<7>;
using B08pip = BotPipGatedBoard<8>;
using B09pip = BotPipBoard<9>;
using B10pip = BotPipGatedBoard<10>;
using Propip = BotPipBoard<bots::kDuelId>;

using B01lin = BotLinBoard<1>;
using B02lin = BotLinBoard<2>;
using B03lin = BotLinBoard<3>;
using B04lin = BotLinBoard<4>;
using B05lin = BotLinBoard<5>;
using B06lin = BotLinBoard<6>;
using B07lin = BotLinBoard<7>;
using B08lin = BotLinBoard<8>;
using B09lin = BotLinBoard<9>;
using B10lin = BotLinBoard<10>;
using Prolin = BotLinBoard<bots::kDuelId>;

using B01rabi = BotRabiBoard<1>;
using B02rabi = BotRabiBoard<2>;
using B03rabi = BotRabiBoard<3>;
using B04rabi = BotRabiBoard<4>;
using B05rabi = BotRabiBoard<5>;
using B06rabi = BotRabiBoard<6>;
using B07rabi = BotRabiBoard<7>;
using B08rabi = BotRabiBoard<8>;
using B09rabi = BotRabiBoard<9>;
using B10rabi = BotRabiBoard<10>;

namespace bots {

// Class names of a bot's role instances: the bot's tag followed by the role word ("B01eixo").
// Written into a caller's buffer of at least 8 bytes; returns it.
const char* roleClassName(int id, const char* role, char (&out)[16]);

// Makes every blackboard member reachable by its alias name ("B07lin::hp", "Proeixo::super") for
// scripts and the scene dump.
void registerBlackboardNames();

}  // namespace bots
