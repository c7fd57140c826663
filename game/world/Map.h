#pragma once
#include <array>

#include "engine/core/Behaviour.h"

// The map screen: its objects show while the map flag Piso::map is set. The map button enables this
// component and the map's own close button disables it 0.2 s after the flag clears (Piso), so its
// physics steps in between hide the screen again. Nothing moves while the game is paused.
class Map : public engine::Behaviour {
public:
    std::array<engine::GameObject*, 3> obj{};  // the map screen's objects

    void fixedUpdate() override;
};
