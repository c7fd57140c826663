#pragma once
#include "engine/core/Behaviour.h"

namespace scenes::city {

// Stand-in for the start-location chooser until the session-start feature arrives: Menu starts every
// city in the overview with the controls off, and the chooser's confirm is what hands the player
// control (player mode 0, controls on). This confirms at once, before the first step, so the city is
// playable; the session start's tour and chooser replace it.
class StartStandIn : public engine::Behaviour {
public:
    std::string className() const override { return "StartStandIn"; }
    void start() override;
};

}  // namespace scenes::city
