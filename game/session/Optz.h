#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Collider;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// Brings the player into a city scene and keeps the streets quiet while a kite flies. At creation it
// runs the pre-load tour through the start locations (so the areas and props along the way get their
// first update) and then, on map 1, opens the start-location chooser; on map 2 the tour confirms by
// itself. Fast travel reopens the chooser at the current area. On each game clock tick it switches
// the pedestrians and the traffic by player mode and stands idle bots 6, 8 and 10 down.
// The scene must create Menu before Optz: the tour is chosen by the map number Menu publishes.
class Optz : public engine::Behaviour {
public:
    // Scene references.
    engine::Transform* eu = nullptr;                   // the player character
    std::vector<engine::Transform*> local;             // [1..12] the start locations
    engine::GameObject* hudLocal = nullptr;            // the chooser panel
    engine::ui::Image* imgLocal = nullptr;             // the chooser's picture
    std::vector<engine::ui::Sprite> spt;               // [1..12] each location's picture
    engine::ui::Text* txt = nullptr;                   // the chooser's name label
    std::vector<std::string> nome;                     // [1..12] each location's name
    engine::Transform* cam = nullptr;                  // lifted to local height 100 by fast travel
    engine::Collider* trigAux = nullptr;               // off for 0.3 s when the chooser opens on map 1
    engine::GameObject* npcPed = nullptr;              // the pedestrian group
    engine::Transform* colStop = nullptr;              // the pedestrians' stop volume "ColStop"
    engine::GameObject* carros = nullptr;              // the road traffic group
    engine::Component* carMono = nullptr;              // the traffic component
    std::array<engine::Component*, 4> bot06{}, bot08{}, bot10{};  // what a stand-down switches off
    engine::GameObject* pip06 = nullptr;               // the kite each of bots 6, 8, 10 holds
    engine::GameObject* pip08 = nullptr;
    engine::GameObject* pip10 = nullptr;
    // A city loaded straight from the command line or by a test starts without the tour: the player
    // is on foot with control where the scene put them, as if the chooser had been confirmed there.
    bool tour = true;
    // In a start without the tour, the area the player stands in: it counts as entered already, so
    // the start draws no wind and raises no area-change signal.
    int directArea = 0;

    // Buttons.
    void LocalVai();
    void LocalVem();
    void Escolhido();
    void FastTravel();

    int locStartNow() const { return locStart; }

    void awake() override;
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void describe(std::string& out) const override;

private:
    void tick();
    void standDown(int id, engine::GameObject* kite, const std::array<engine::Component*, 4>& parts);
    void showLocation(int k);
    engine::Sequence TourMap1();
    engine::Sequence TourMap2();
    engine::Sequence ChooserStart();
    engine::Sequence LocalStep();
    engine::Sequence NpcOff();
    engine::Sequence NpcOn();

    int locStart = 0;
};
