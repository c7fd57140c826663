// The gated street's sliding gates (map 1): the gate panels from the layout, the gate sound and the
// sensor on the player that carries the gates component. Map 2 has no gates; its sensor is there all
// the same, with nothing to slide.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/Piso.h"
#include "game/world/Portoes.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/World.h"

namespace scenes::city {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

void buildGates(City& c, Piso& piso) {
    engine::Scene& s = c.scene;
    if (!c.avatar) return;

    // The sensor: a body-sized trigger riding on the player, so the entrances and the zone "Gates"
    // report to it. The gates component is its only behaviour: the world sensor switches the first.
    GameObject& sensor = point(s, "PortaoSensor", c.avatar, Vector3{0, 2, 0});
    auto& body = sensor.addComponent<engine::BoxCollider>();
    body.setSize(Vector3{1.2f, 4, 1.2f});
    body.setIsTrigger(true);
    sensor.addComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& portoes = sensor.addComponent<Portoes>();
    portoes.setEnabled(false);  // until the player is inside "Gates"
    piso.portao = &sensor;

    GameObject& root = s.create("Portoes");
    GameObject& sound = point(s, "PortaoSom", &root, c.layout.playerStart);
    portoes.soundT = &sound.transform();
    portoes.aud = &sound.addComponent<engine::AudioSource>();
    portoes.aud->setSpatialBlend(1);
    portoes.som[0] = engine::AudioClip::make("PortaoSlide", 1.4f, engine::SoundKind::Noise, 140);

    // Each panel is a kinematic body the physics step moves, solid to the player and the vehicles.
    for (const GateSpot& g : c.layout.gates) {
        if (g.gate < 1 || g.gate > Portoes::kGates) continue;
        GameObject& panel = box(s, numbered("Portao", g.gate), &root, g.position, g.size, Color{0.35f, 0.37f, 0.4f, 1}, "Concreto", true);
        panel.addComponent<engine::Rigidbody>().setIsKinematic(true);
        portoes.gt[static_cast<std::size_t>(g.gate)] = &panel.transform();
    }
}

}  // namespace scenes::city
