#pragma once
#include <array>

#include "engine/core/Behaviour.h"

// The player's world sensor: surfaces, footsteps, the map screen and the duel challenge zones. So far
// it answers the city bots' challenge: walking up to a city bot's flyer on foot offers a duel against
// the duel opponent dressed as that bot (the dialog's accept button is ProAi::Gox1).
class Piso : public engine::Behaviour {
public:
    static inline bool map = false;  // the map screen is open
    static inline int botX1 = 0;     // city bot whose flyer the player touched last, 0 none

    // Scene references.
    std::array<engine::Collider*, 11> botCol{};  // [n] the body collider of city bot n's flyer
    engine::GameObject* x1Diag = nullptr;        // the city-bot challenge dialog

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    int botOf(const engine::Collider& c) const;
};
