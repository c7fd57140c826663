/*
 * Stores effect parameters in a small unsorted list searched linearly by id; setting an existing
 * id overwrites it, so an id appears at most once.
 */
#include "engine/render/PostEffect.h"

namespace engine {

void PostEffect::setFloat(std::uint32_t id, float v) {
    for (Param& p : params_)
        if (p.id == id) {
            p.value = v;
            return;
        }
    params_.push_back({id, v});
}

float PostEffect::getFloat(std::uint32_t id) const {
    for (const Param& p : params_)
        if (p.id == id) return p.value;
    return 0.0f;
}

bool PostEffect::hasParameter(std::uint32_t id) const {
    for (const Param& p : params_)
        if (p.id == id) return true;
    return false;
}

}  // namespace engine
