#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// Cloth simulation settings (state only: the renderer may wave the mesh with them).
class Cloth : public Component {
public:
    const Vector3& externalAcceleration() const { return external_; }
    void setExternalAcceleration(const Vector3& a) { external_ = a; }
    const Vector3& randomAcceleration() const { return random_; }
    void setRandomAcceleration(const Vector3& a) { random_ = a; }

private:
    Vector3 external_{};
    Vector3 random_{};
};

}  // namespace engine
