#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Tag.h"

namespace engine {
class AudioSource;
}

// The eleven sliding gates of the gated street (map 1). A gate opens while the player stands in its
// entrance zone ("Ent01".."Ent08", "Ent10") and closes when the player leaves it; gates 8 + 9 and
// 10 + 11 are double gates that one entrance opens, sliding apart. While enabled (the player's world
// sensor enables it inside the zone "Gates") each physics step moves every gate a fraction of the
// way to its target, the step's length, so it slows as it arrives and never overshoots. Every entry
// into and exit from an entrance plays the gate sound at the gate. All gates snap shut when the
// vehicle respawn trigger "RespTrig" is entered on map 1 and when the player leaves "Gates". The
// trigger reactions run whether the component is enabled or not.
class Portoes : public engine::Behaviour {
public:
    static constexpr int kGates = 11;

    // A gate's slide: the axis it moves along, its closed and open coordinates on it and the entrance
    // that opens it.
    struct Slide {
        char axis;
        float closed, open;
        int entrance;
    };
    static const std::array<Slide, kGates + 1>& slides();  // [1..11]
    // The entrance number of "Ent01".."Ent08" (1..8) and "Ent10" (10); 0 for any other name.
    static int entranceOf(const engine::Tag& name);

    std::array<engine::Transform*, kGates + 1> gt{};  // the gates, [1..11]
    engine::Transform* soundT = nullptr;              // where the gate sound plays
    engine::AudioSource* aud = nullptr;
    std::array<engine::AudioClipRef, 1> som{};        // the gate clip

    int entrance() const { return ent; }

    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void describe(std::string& out) const override;

private:
    void snapShut();
    engine::Sequence PotaoEtapas();

    int ent = 0;  // the entrance the player stands in, 0 none
};
