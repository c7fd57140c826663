#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Tag.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

// The player's zone triggers: the second trigger component on the player's body. It switches the
// city's scenery by named zone around the player: which sea stretch shows and where the sea stands,
// the tree groups, the shop-front decoration and the canal waves near the player, the road traffic
// off inside "Tr01", the duel opponent waiting in its spawn zones with fresh colours, and the short
// scenery-bump lockout of the kite when the player touches scenery in kite mode. It has no per-frame
// work: it reacts only to zones entering and leaving its volume, paused or not.
class ExCol : public engine::Behaviour {
public:
    static inline int marPos = 0;   // sea stretch entered last 1..8, 0 after "MarFora" (no sea)
    static inline int trCar = 0;    // 1 inside the traffic-off zone "Tr01"
    static inline int proArea = 0;  // duel opponent spawn zone entered last (1..12, 21..30)

    // Scene references (any may be left null; arrays are read only as far as they are filled).
    std::array<engine::GameObject*, 2> ljDeco{};   // shop front: [0] shown away from it, [1] near it
    engine::GameObject* marGo = nullptr;           // the sea
    engine::GameObject* marTrig = nullptr;         // the sea's trigger object
    std::vector<engine::Transform*> marPack;       // [0] the sea group that moves, [1..8] its stretches
    engine::GameObject* canal = nullptr;           // the canal waves
    engine::Component* carMono = nullptr;          // the road traffic component
    std::array<engine::GameObject*, 1> carros{};   // [0] the traffic group
    std::array<engine::GameObject*, 5> arv{};      // [1..4] the tree groups
    std::array<engine::GameObject*, 1> botGo{};    // [0] the waiting duel opponent's body
    std::vector<engine::Transform*> proSpawn;      // [0] the opponent's root that moves, [n] spawn zone n
    std::array<engine::MaterialRef, 4> skin{};     // the opponent's skin, hair and two clothing materials
    std::vector<engine::Color> corPele;            // entries 1..6 are drawn
    std::vector<engine::Color> corCabe;            // entries 1..9
    std::vector<engine::Color> corRoupa;           // entries 1..12

    // The spawn zone number of an object name ("ProArea01".."ProArea12", "ProArea21".."ProArea30"),
    // 0 for any other name.
    static int proZone(const engine::Tag& name);
    // The sea stretch number of "MarP01".."MarP08", the tree group of "Aa01".."Aa04"; 0 otherwise.
    static int seaStretch(const engine::Tag& name);
    static int treeGroup(const engine::Tag& name);

    void MarOn();
    void MarOff();

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void describe(std::string& out) const override;

private:
    engine::Sequence ProTroca();
    engine::Sequence ProOff();
    void traffic(bool on);
};
