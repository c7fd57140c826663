#pragma once
// A walk round the city's blocks: the way the scene's walkable ground gives from the player to a goal
// (the pedestrians' navigation grid), walked corner to corner with the move stick. Without a grid, or
// with no way found, it is the straight walk.
#include <cstddef>
#include <vector>

#include "app/autoplay/Context.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavModule.h"

namespace app::autoplay {

class PathWalk {
public:
    // Plans the way to `goal`; false when the scene's ground knows no way there.
    bool plan(Context& c, const engine::Vector3& goal) {
        corners_.clear();
        next_ = 0;
        const engine::Transform* me = c.see().avatar();
        if (!me) return false;
        c.newWalk();
        const engine::NavMesh& mesh = engine::Runtime::current().module<engine::NavModule>().mesh();
        if (mesh.empty()) {
            corners_.push_back(goal);
            return true;
        }
        return mesh.findPath(me->position(), goal, corners_);
    }
    // One turn of the walk; false once the last corner is reached.
    bool step(Context& c) {
        while (next_ < corners_.size()) {
            if (c.walkToward(corners_[next_])) return true;
            ++next_;
            c.newWalk();
        }
        c.stopWalking();
        return false;
    }

private:
    std::vector<engine::Vector3> corners_;
    std::size_t next_ = 0;
};

}  // namespace app::autoplay
