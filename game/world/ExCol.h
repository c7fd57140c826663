#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Tag.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

// The avatar's scenery and zone sensor. So far it answers the duel opponent's spawn zones
// ("ProArea01".."ProArea12", "ProArea21".."ProArea30"): entering one brings the opponent to that
// zone's spot with fresh colours, leaving hides it again while no duel runs.
class ExCol : public engine::Behaviour {
public:
    static inline int marPos = 0;   // sea stretch the player is in, 0 outside
    static inline int trCar = 0;    // 1 inside the traffic-off zone
    static inline int proArea = 0;  // duel opponent spawn zone entered last

    // Scene references.
    engine::Transform* proRoot = nullptr;       // the duel opponent's rig
    std::vector<engine::Transform*> proSpot;    // [n] its spot in spawn zone n (1..12, 21..30)
    engine::GameObject* proShow = nullptr;      // the opponent's body, shown at a spawn zone
    // The opponent's look materials and the colour tables its random look draws from.
    engine::MaterialRef pele, cabe;             // skin, hair
    std::array<engine::MaterialRef, 2> roupa{}; // the two clothes
    std::vector<engine::Color> corPele;         // entries 1..6 are drawn
    std::vector<engine::Color> corCabe;         // entries 1..9
    std::vector<engine::Color> corRoupa;        // entries 1..12

    // The spawn zone number of an object name, 0 for any other name.
    static int proZone(const engine::Tag& name);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    engine::Sequence ProShow(int zone);
    engine::Sequence ProHide();
};
