#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace scenes::city {

// Stand-in for the kite inventory screen until the inventory feature arrives: a panel shown while
// the inventory is open, whose launch button sends the docked kite up (closes the inventory,
// restores the bought line strength, marks the kite flying and turns to the fixed kite view a second
// later) and whose close button returns the player on foot. The inventory's own screen replaces it.
class KiteLaunch : public engine::Behaviour {
public:
    std::string className() const override { return "KiteLaunch"; }

    engine::GameObject* panel = nullptr;

    void Launch();
    void Close();
    void update() override;

private:
    engine::Sequence PosLaunch();
};

}  // namespace scenes::city
