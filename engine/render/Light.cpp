/*
 * Registers a light with the render module on attach and takes it out again on detach.
 */
#include "engine/render/Light.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderModule.h"

namespace engine {

void Light::onAttach() {
    module_ = &Runtime::current().module<RenderModule>();
    module_->add(*this);
}

void Light::onDetach() {
    if (module_) module_->remove(*this);
    module_ = nullptr;
}

}  // namespace engine
