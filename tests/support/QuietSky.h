#pragma once
// The city bots stand about the start locations, so their kites fly around a kite launched there and
// their lines cross its line now and then, attack or no attack. A test of something else clears the
// sky: every city bot but `keep` is sent far off the map (its rod follows its flyer), where its kite
// flies on out of the way.
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/bots/BotRoster.h"
#include "game/bots/control/BotEixo.h"

inline void sendCityBotsAway(engine::Scene& scene, int keep = 0) {
    for (BotEixo* e : scene.findComponents<BotEixo>())
        if (bots::isCityBot(e->botId()) && e->botId() != keep && e->bot)
            e->bot->setPosition(e->bot->position() + engine::Vector3{0, 0, -3000});
}
