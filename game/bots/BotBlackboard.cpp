/*
 * Builds names by joining a bot's roster tag to a role word, and registers the address of each
 * blackboard field under such a name, once per bot.
 */
#include "game/bots/BotBlackboard.h"

#include <cstdio>
#include <string>

#include "engine/core/NamedValues.h"

namespace bots {

const char* roleClassName(int id, const char* role, char (&out)[16]) {
    // Id 7 with "eixo" gives "B07eixo"; an id that is no bot takes the duel row's "Pro". Longer
    // results are cut to 15 characters plus the terminator.
    std::snprintf(out, sizeof out, "%s%s", settings(id).tag, role);
    return out;
}

void registerBlackboardNames() {
    using engine::NamedValues;
    for (int id : kIds) {
        // A reference, not a copy: the addresses below must point into the static records array,
        // which resetAll() overwrites in place, so they stay valid.
        BotBlackboard& r = BotBlackboard::of(id);
        const std::string tag = settings(id).tag;
        const std::string eixo = tag + "eixo::", pip = tag + "pip::", lin = tag + "lin::", rabi = tag + "rabi::";
        NamedValues::add(eixo + "ativo", &r.ativo);
        NamedValues::add(eixo + "action", &r.action);
        NamedValues::add(eixo + "lastAct", &r.lastAct);
        NamedValues::add(eixo + "decide", &r.decide);
        if (id == kDuelId) NamedValues::add(eixo + "super", &r.super);
        NamedValues::add(eixo + "distLin", &r.distLin);
        NamedValues::add(eixo + "puxa", &r.puxa);
        NamedValues::add(eixo + "tgtDir", &r.tgtDir);
        NamedValues::add(eixo + "backDir", &r.backDir);
        NamedValues::add(pip + "hit", &r.hit);
        NamedValues::add(pip + "deda", &r.deda);
        // True for group C only (6, 8, 10), matching the ids BotPipGatedBoard accepts.
        if (settings(id).kiteModeGated()) NamedValues::add(pip + "solo", &r.solo);
        NamedValues::add(lin + "hp", &r.hp);
        NamedValues::add(lin + "cutLin", &r.cutLin);
        if (isCityBot(id)) {
            NamedValues::add(rabi + "aparo", &r.aparo);
            NamedValues::add(rabi + "cut", &r.cut);
        }
    }
}

}  // namespace bots
