#pragma once
#include <vector>

#include "engine/core/Module.h"

namespace engine {

class Runtime;
class NavMeshAgent;
class NavMeshObstacle;

// Moves the agents at the start of each frame (step 1), in registration order.
class NavModule : public RuntimeModule {
public:
    explicit NavModule(Runtime&) {}
    void frameBegin() override;

    const std::vector<NavMeshAgent*>& agents() const { return agents_; }
    const std::vector<NavMeshObstacle*>& obstacles() const { return obstacles_; }
    void add(NavMeshAgent& a);
    void remove(NavMeshAgent& a);
    void add(NavMeshObstacle& o);
    void remove(NavMeshObstacle& o);

private:
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    bool inPass_ = false;
    bool holes_ = false;
};

}  // namespace engine
