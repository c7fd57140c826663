#pragma once
#include <vector>

#include "engine/core/Module.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class Runtime;
class NavMeshAgent;
class NavMeshObstacle;

// Moves the agents at the start of each frame (step 1), in registration order.
class NavModule : public RuntimeModule {
public:
    explicit NavModule(Runtime&) {}
    void frameBegin() override;
    void sceneUnloaded() override { mesh_.clear(); }

    // The scene's walkable ground (empty: the agents walk straight).
    NavMesh& mesh() { return mesh_; }
    const NavMesh& mesh() const { return mesh_; }

    const std::vector<NavMeshAgent*>& agents() const { return agents_; }
    const std::vector<NavMeshObstacle*>& obstacles() const { return obstacles_; }
    void add(NavMeshAgent& a);
    void remove(NavMeshAgent& a);
    void add(NavMeshObstacle& o);
    void remove(NavMeshObstacle& o);

private:
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    NavMesh mesh_;
    bool inPass_ = false;
    bool holes_ = false;
};

}  // namespace engine
