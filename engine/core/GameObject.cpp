/*
 * Keeps each object's activity in the hierarchy up to date and passes changes on to its components
 * and children. setActive and parentChanged both end in refreshActive, which works from the top
 * down: an object settles its own state, tells its components, then hands the result to its
 * children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), nameTag_(name_), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string_view n) {
    name_ = n;
    nameTag_ = Tag(name_);
}

GameObject* GameObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->gameObject() : nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // onAttach may call gameObject(), so the owner is set first.
    ref.go_ = this;
    components_.push_back(std::move(c));
    if (auto* rt = Runtime::currentOrNull()) rt->registerComponent(ref);
    ref.onAttach();
}

void GameObject::setActive(bool a) {
    if (a == activeSelf_) return;
    activeSelf_ = a;
    GameObject* p = parent();
    refreshActive(p ? p->activeInHierarchy_ : true);
}

void GameObject::parentChanged() {
    GameObject* p = parent();
    refreshActive(p ? p->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyRequested_;
    // No change here means none below, so the whole subtree is skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.awoken_) {
            // Components of an object that was inactive at creation awake on its first activation.
            if (now && c.flushed_) Runtime::awaken(c);
            continue;
        }
        c.internalActiveChanged(now);
        bool eff = c.isActiveAndEnabled();
        if (eff != c.lastEffective_) {
            c.lastEffective_ = eff;
            c.onEffectiveChanged();
        }
    }
    for (std::size_t i = 0; i < transform_.childCount(); ++i)
        transform_.child(i)->gameObject().refreshActive(activeInHierarchy_);
}

void GameObject::destroyComponents() {
    // Two passes: onDestroy hooks run while all components are still attached, and those never
    // awoken get only onDetach.
    for (auto& c : components_)
        if (c->awoken_) c->internalDestroy();
    for (auto& c : components_) c->onDetach();
}

std::string GameObject::path() const {
    std::string p = name_;
    // Walks up to the root, putting each name in front: Resume, Pause/Resume, HUD/Pause/Resume.
    for (GameObject* g = parent(); g; g = g->parent()) p = g->name_ + "/" + p;
    return p;
}

}  // namespace engine
