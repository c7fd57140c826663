#pragma once
// The city's pedestrians as the scene builds them: one jointed figure per pedestrian with its own
// materials, agent, body, trigger volume and destination box, and the small pose component that lays
// it down after a fall.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine
class Pedestre;

namespace scenes::city {

// Lays a pedestrian's figure down on its back while its animator's "Action" is 1 and stands it up
// again when it is back to 0 (the figure's own pose walks its legs). It does nothing while the
// animator is off (the pedestrian is out of sight).
class PedPose : public engine::Behaviour {
public:
    engine::Animator* anim = nullptr;
    engine::Transform* pose = nullptr;  // the pivot at the feet that lies down

    void update() override;
    bool lying() const;  // the pivot is more than halfway down
};

struct PedestrianLook {
    engine::Color skin, hair, shirt, trousers;
    float height = 1.75f;
};

// One pedestrian of type `pedTip` standing at `feet`, facing `yaw`, under `parent`; its destination
// box is created beside it (under `markers`). Route, speeds and colour lists are the caller's.
Pedestre& buildPedestrian(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                          engine::GameObject* markers, int pedTip, const engine::Vector3& feet, float yaw,
                          const PedestrianLook& look);

}  // namespace scenes::city
