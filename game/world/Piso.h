#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace engine {
class AudioSource;
class BoxCollider;
class CharacterController;
class Light;
class NavMeshAgent;
namespace ui {
class RectTransform;
}
}  // namespace engine

// The player's world sensor, a trigger component on the player's body. It reacts only to colliders
// entering and leaving its volume, paused or not:
// - the surface under the player sets the step type, each foot contact ("PeDir", "PeEsq") plays a
//   footstep of that surface, and coming down on a surface plays its landing sound and effect;
//   every fifth right step refreshes the sand detection;
// - the ad chest: its place in each city area, its three zones, the cash button and the reward;
// - the map flag (the map button, closing on traffic cars and in the shop zone);
// - the duel challenge of the city bots' flyers;
// - each city area entry places the chest and feeds the pedestrians the area's route;
// - the sliding gates run while the player is inside the zone "Gates".
class Piso : public engine::Behaviour {
public:
    static inline bool map = false;  // the map screen is open
    static inline int botX1 = 0;     // city bot whose flyer the player touched last, 0 none

    // Scene references (any may be left null).
    engine::CharacterController* cctr = nullptr;       // the player's: its ground contact gates landings
    engine::AudioSource* aud = nullptr;                // footsteps and landings
    engine::BoxCollider* chaoCol = nullptr;            // the ground box the sand refresh switches
    std::array<engine::GameObject*, 5> areiaGo{};      // sand volumes: [0..2] by the sea, [3..4] inland
    std::array<engine::AudioClipRef, 16> passo{};      // footsteps, [4t .. 4t+3] for step type t
    std::array<engine::AudioClipRef, 6> pulo{};        // landings: [0] sand, [1] hard, [2] wood, [3..5] water
    engine::Transform* peP = nullptr;                  // the foot point where effects appear
    engine::GameObject* bauGo = nullptr;               // the ad chest's display object
    engine::Transform* bauTmp = nullptr;               // the chest lid
    engine::Transform* cash = nullptr;                 // the coins inside it
    engine::Light* cashLuz = nullptr;                  // the chest light
    engine::GameObject* intoBau = nullptr;             // the chest's inner glow
    std::array<engine::Template, 3> fxPiso{};          // [0] landing dust, [1] water step, [2] water landing
    std::array<engine::Template, 2> fxBonus{};         // chest effects
    engine::GameObject* btnCash = nullptr;             // the chest's cash button
    engine::Transform* useBtn = nullptr;               // its pulsing part
    std::array<engine::Transform*, 13> adp{};          // [0] the ad chest, [1..12] its place per city area
    std::array<engine::ui::RectTransform*, 3> tgt{};   // HUD rectangles the chest reward moves
    std::array<engine::Collider*, 11> botCol{};        // [n] the body collider of city bot n's flyer
    engine::GameObject* x1Diag = nullptr;              // the city-bot challenge dialog
    std::array<engine::Component*, 1> mono{};          // [0] the map screen component
    engine::GameObject* portao = nullptr;              // carries the sliding gates component
    // Pedestrian route feeding: the 33 shared route points, each route area's own route, and the six
    // pedestrians put down on a new route with their agents and markers.
    std::array<engine::Transform*, 33> pedWp{};
    std::array<engine::Transform*, 33> wp01{}, wp02{}, wp03{}, wp05{}, wp06{};
    std::array<engine::Transform*, 7> npc{};           // [1..6]
    std::array<engine::NavMeshAgent*, 7> navNpc{};     // [1..6]
    std::array<engine::Transform*, 7> colNpc{};        // [1..6]

    // Buttons.
    void MapOn();    // the map button
    void MapOff();   // the map panel's close button; also closes on traffic cars and the shop zone
    void AdPego();   // the ad chest's cash button (the advertising scheduler's handler pays)

    void MultiAtos();
    void X1BotStart();
    void X1BotEnd();
    void FechaCoisas();
    void WayP01();
    void WayP02();
    void WayP03();
    void WayP05();
    void WayP06();

    // Read-only views for the dump, the autoplay and tests.
    int stepType() const { return tip; }
    int rightSteps() const { return passada; }
    int routeArea() const { return way; }

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void describe(std::string& out) const override;

private:
    int botOf(const engine::Collider& c) const;
    void landing(int type);
    void footstep();
    void wayP(const std::array<engine::Transform*, 33>& route);
    void gates(bool on);
    engine::Sequence AreiaCol();
    engine::Sequence BauBtn();
    engine::Sequence CloseBau();
    engine::Sequence PosPego();
    engine::Sequence FechaMapa();
    engine::Sequence NpcsArea();

    int tip = 0;      // step type: 0 sand or earth, 1 hard, 2 wood, 3 water
    int passada = 0;  // right-foot contacts 0..4
    int way = 0;      // the route area fed last, 0 none
};
