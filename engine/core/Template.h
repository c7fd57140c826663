#pragma once
#include <functional>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

// A named recipe that builds a fresh object tree (an effect, a pop-up, a prop).
class Template {
public:
    using Builder = std::function<GameObject&(Scene&)>;
    Template() = default;
    Template(std::string name, Builder b) : name_(std::move(name)), build_(std::move(b)) {}
    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }
    GameObject& build(Scene& s) const { return build_(s); }

private:
    std::string name_;
    Builder build_;
};

// Builds a copy in the active scene at a world pose (under parent if given); its components awake at once.
GameObject* instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* instantiate(const Template& tpl, Transform* parent = nullptr);
// Removes the object (and its children) at the end of the frame, or after delaySeconds of game time.
void destroy(GameObject& obj, float delaySeconds = 0);
void destroy(GameObject* obj, float delaySeconds = 0);

}  // namespace engine
