/*
 * Ties components, transform and activity together for one object. Components are owned here in
 * the order they were added, and the lookups go through that list with dynamic_cast, so they also
 * find derived types and cost more the longer the list is. Activity is kept twice: the object's
 * own flag and the cached result for the hierarchy, which the private refresh methods maintain.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Tag.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// An object of a scene: a name, a tag, a layer, an active flag, a transform and components.
// Objects are created by a Scene (Scene::create) and owned by it.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    const Tag& nameTag() const { return nameTag_; }  // interned name, for cheap identity checks
    void setName(std::string_view n);
    const Tag& tag() const { return tag_; }
    void setTag(const Tag& t) { tag_ = t; }
    bool compareTag(const Tag& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // Keeps the layer within 0 to 31: 40 becomes 31 and -3 becomes 0.
    void setLayer(int l) { layer_ = l < 0 ? 0 : (l > 31 ? 31 : l); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    GameObject* parent() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool a);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move; it stays valid as the list grows, since the list holds pointers.
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        // Adds to what out already holds, without clearing it.
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // Ends the search for this whole branch. The object itself is searched before its
        // children, depth first.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto p = getComponent<T>()) return p;
        for (Transform* c : transform_.children())
            if (auto p = c->gameObject().getComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        // Starts with this object and ignores activity.
        for (const GameObject* g = this; g; g = g->parent())
            if (auto p = g->getComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Slash-separated path from the scene root ("HUD/Pause/Resume").
    std::string path() const;
    bool destroyed() const { return destroyRequested_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;
    void attach(std::unique_ptr<Component> c);
    void parentChanged();
    void refreshActive(bool parentActive);
    void destroyComponents();

    Scene* scene_;
    std::string name_;
    // Built from name_, so it must stay declared after it.
    Tag nameTag_;
    Tag tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // Once set, refreshActive can no longer make the object active.
    bool destroyRequested_ = false;
    // Declared before components_, so components are destroyed first and can still reach the
    // transform.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
