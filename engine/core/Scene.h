#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Template;

// The objects of one loaded scene, in creation order.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    GameObject& create(std::string name, GameObject* parent = nullptr);
    GameObject& create(std::string name, Transform& parent) { return create(std::move(name), &parent.gameObject()); }

    // First object with this name, active or not.
    GameObject* findByName(std::string_view name) const;
    // Object at a slash-separated path from a root ("HUD/Pause/Resume").
    GameObject* find(std::string_view path) const;
    // First active object with the tag.
    GameObject* findWithTag(const Tag& tag) const;
    std::vector<GameObject*> findAllWithTag(const Tag& tag) const;
    std::vector<GameObject*> roots() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    template <class T>
    T* findComponent(bool includeInactive = true) const {
        for (auto& o : objects_)
            if (!o->destroyed() && (includeInactive || o->activeInHierarchy()))
                if (auto c = o->getComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = true) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->destroyed() && (includeInactive || o->activeInHierarchy())) o->getComponents(out);
        return out;
    }

    // The templates the scene's components make copies of (effects, pop-ups), kept so that a dump can
    // list what their copies carry; they are not in the scene until something makes one.
    void keepTemplate(const Template& t);
    const std::vector<std::unique_ptr<Template>>& keptTemplates() const { return templates_; }

private:
    friend class Runtime;
    void destroyNow(GameObject& go);
    void destroyAll();
    void removeDestroyed();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool anyDestroyed_ = false;
    std::vector<std::unique_ptr<Template>> templates_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void registerScene(const std::string& name, SceneBuilder builder);
    static bool hasScene(std::string_view name);
    static std::vector<std::string> sceneNames();
    // Deferred to the end of the frame; two requests in one frame keep the last. False for an unknown name.
    static bool loadScene(const std::string& name);
    static Scene& activeScene();
    static const std::string& activeSceneName();
};

}  // namespace engine
