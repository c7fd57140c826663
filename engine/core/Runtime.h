#pragma once
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Module.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"

namespace engine {

class Behaviour;

// The engine: one current scene, the behaviours and sequences it runs, the modules, and the frame loop.
// One runtime exists at a time; components reach it through Runtime::current().
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Backend> backend = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current() { return *current_; }
    static Runtime* currentOrNull() { return current_; }

    // One frame of realDt seconds of real time (capped at 1/3 s), in the engine's frame order.
    void tick(float realDt);

    Scene& scene() { return *scene_; }
    Backend& backend() { return *backend_; }
    // Builds a registered scene now (start-up and tests); false for an unknown name.
    bool loadSceneNow(const std::string& name);
    void requestSceneLoad(const std::string& name) { pendingScene_ = name; }
    const std::optional<std::string>& pendingSceneLoad() const { return pendingScene_; }

    // Runs awake (and onEnable) for components created since the last flush, in creation order.
    void flushAwake();
    static void awaken(Component& c);

    template <class M>
    M& module() {
        std::type_index key(typeid(M));
        for (auto& [k, m] : modules_)
            if (k == key) return static_cast<M&>(*m);
        auto m = std::make_unique<M>(*this);
        M& ref = *m;
        modules_.emplace_back(key, std::move(m));
        return ref;
    }
    template <class M>
    M* findModule() {
        std::type_index key(typeid(M));
        for (auto& [k, m] : modules_)
            if (k == key) return static_cast<M*>(m.get());
        return nullptr;
    }

    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_ || backend_->quitRequested(); }

    std::size_t behaviourCount() const { return liveBehaviours_; }
    std::size_t sequenceCount() const { return liveSequences_; }

    // Internal: used by components and sequences.
    void registerComponent(Component& c);
    void registerBehaviour(Behaviour& b);
    void unregisterBehaviour(Behaviour& b);
    void queueStart(Behaviour& b) { startQueue_.push_back(&b); }
    SequenceNode* addSequence(Behaviour& owner, std::coroutine_handle<> h);
    void killSequence(SequenceNode& n);
    void scheduleDestroy(GameObject& go, float delay);

private:
    void flushStarts();
    void resumeSequences();
    void processDestroys();
    void compactBehaviours();
    void doLoadScene(const std::string& name);

    static inline Runtime* current_ = nullptr;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeModule>>> modules_;
    std::vector<Behaviour*> behaviours_;
    std::size_t liveBehaviours_ = 0;
    bool behavioursHoles_ = false;
    std::vector<Handle<Component>> pendingAwake_;
    std::vector<Behaviour*> startQueue_;
    std::vector<std::unique_ptr<SequenceNode>> sequences_;
    std::size_t liveSequences_ = 0;
    struct PendingDestroy {
        Handle<GameObject> obj;
        double at;
    };
    std::vector<PendingDestroy> destroys_;
    std::optional<std::string> pendingScene_;
    double accumulator_ = 0;
    std::uint64_t nextOrder_ = 1;
    bool quit_ = false;
};

}  // namespace engine
