/*
 * Turns the aim sector that the guide enters into a roll angle and stores it in the bot's
 * blackboard record. It writes on entry alone, so the last roll stays in place after the guide
 * leaves a sector.
 */
#include "game/bots/control/BotGuia.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bots/BotBlackboard.h"

namespace {

struct Sector {
    engine::Tag name;
    float roll;
};

// Interned once, so a trigger entry is eight integer compares.
const std::array<Sector, 8>& sectors() {
    // Built on the first call and shared by every guide.
    static const std::array<Sector, 8> s{{{"0_G", 0},
                                          {"45_G", 45},
                                          {"90_G", 90},
                                          {"135_G", 135},
                                          {"180_G", 180},
                                          {"225_G", 225},
                                          {"270_G", 270},
                                          {"315_G", 315}}};
    return s;
}

}  // namespace

BotGuia::BotGuia(int botId) : id_(botId) {
    char buf[16];
    name_ = bots::roleClassName(id_, "guia", buf);
}

// Compares the name tag, not the tag: entering "135_G" stores 135.
void BotGuia::onTriggerEnter(engine::Collider& other) {
    const engine::Tag& n = other.gameObject().nameTag();
    for (const Sector& s : sectors())
        if (s.name == n) {
            bb(id_).tgtDir = s.roll;
            return;
        }
}
