/*
 * Tracks the enabled flag and reports changes of the effective state, sharing lastEffective_ with
 * GameObject so that one change is reported once.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return go_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && go_ && go_->activeInHierarchy(); }

void Component::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    internalEnabledChanged();
    // Enabling a component on an inactive object leaves the effective state false, so nothing is
    // reported.
    if (awoken_) {
        bool eff = isActiveAndEnabled();
        if (eff != lastEffective_) {
            lastEffective_ = eff;
            onEffectiveChanged();
        }
    }
}

std::string Component::className() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : mangled;
    std::free(d);
    // Turns engine::ui::Image into ui::Image.
    if (s.rfind("engine::", 0) == 0) s = s.substr(8);
    return s;
}

}  // namespace engine
