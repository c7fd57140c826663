/*
 * Owns a scene's objects in a flat list and keeps the registry of named builders that scene
 * loading draws on. Destruction has two phases: destroyNow() flags a whole subtree and runs its
 * teardown, and removeDestroyed() later frees the memory, so pointers to a flagged object stay
 * valid in between while the lookups skip it. A builder must be registered before loadScene()
 * accepts its name; the request is then handed to the runtime.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// A list already emptied by an earlier destroyAll() leaves nothing to do here.
Scene::~Scene() { destroyAll(); }

void Scene::keepTemplate(const Template& t) { templates_.push_back(std::make_unique<Template>(t)); }

GameObject& Scene::create(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& g = *objects_.back();
    if (parent) g.transform().setParent(&parent->transform(), false);
    return g;
}

GameObject* Scene::findByName(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Scene::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "HUD/Pause/Resume" splits into HUD, matched against root names, and Pause/Resume, resolved
    // from that root's transform. A root without the rest of the path does not end the search,
    // since a later root may share its name.
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& o : objects_) {
        if (o->destroyed() || o->parent() || o->name() != first) continue;
        if (rest.empty()) return o.get();
        if (Transform* t = o->transform().find(rest)) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::findWithTag(const Tag& tag) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const Tag& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed() && !o->parent()) out.push_back(o.get());
    return out;
}

namespace {
void collect(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (Transform* c : g.transform().children()) collect(c->gameObject(), out);
}
}  // namespace

void Scene::destroyNow(GameObject& go) {
    if (go.destroyed()) return;
    std::vector<GameObject*> sub;
    collect(go, sub);
    // The flags go up on the whole subtree before its teardown runs, so lookups from that code no
    // longer find these objects and a nested destroyNow() on one returns at once.
    for (GameObject* g : sub) g->destroyRequested_ = true;
    // Deactivation effects first (onDisable, sequences stop), then onDestroy, then detach.
    go.refreshActive(false);
    for (GameObject* g : sub) g->destroyComponents();
    go.transform().setParent(nullptr, false);
    anyDestroyed_ = true;
}

void Scene::removeDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    // Children of a removed object are removed with it; unlink them first so no transform points at freed memory.
    for (auto& o : objects_)
        if (o->destroyed()) {
            for (Transform* c : o->transform().children_) c->parent_ = nullptr;
            o->transform().children_.clear();
        }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
}

void Scene::destroyAll() {
    for (auto& o : objects_)
        if (!o->destroyed() && !o->parent()) destroyNow(*o);
    anyDestroyed_ = true;
    removeDestroyed();
}

// ---------------------------------------------------------------------------------------------

namespace {
std::map<std::string, SceneBuilder, std::less<>>& registry() {
    // Built on first use, so scenes can be registered from static initialisers in other files,
    // whatever their order.
    static std::map<std::string, SceneBuilder, std::less<>> r;
    return r;
}
}  // namespace

// Registering a name again replaces its builder.
void SceneManager::registerScene(const std::string& name, SceneBuilder builder) { registry()[name] = std::move(builder); }

bool SceneManager::hasScene(std::string_view name) { return registry().find(name) != registry().end(); }

std::vector<std::string> SceneManager::sceneNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : registry()) out.push_back(k);
    return out;
}

bool SceneManager::loadScene(const std::string& name) {
    if (!hasScene(name)) return false;
    Runtime::current().requestSceneLoad(name);
    return true;
}

Scene& SceneManager::activeScene() { return Runtime::current().scene(); }

const std::string& SceneManager::activeSceneName() { return Runtime::current().scene().name(); }

SceneBuilder* findSceneBuilder(std::string_view name) {
    // The returned pointer stays good when more scenes are registered, since map nodes do not
    // move.
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

}  // namespace engine
