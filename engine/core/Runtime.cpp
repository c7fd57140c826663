/*
 * Drives the frame: tick() polls events, runs physics steps, updates, sequences and late updates,
 * then does removals, a requested scene load and rendering. New components wait in pendingAwake_
 * for flushAwake(), queued behaviours in startQueue_ for flushStarts(), and the update loops skip
 * a behaviour until started_ is set. Callbacks may create or remove things during a walk, so
 * removal leaves null slots or dead flags that are compacted afterwards. Behaviours are held as
 * plain pointers and must be unregistered before they die.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace engine {

SceneBuilder* findSceneBuilder(std::string_view name);

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    // Both fields gate resumeSequences(): the time must be reached and the frame must be a later
    // one, so a wait of 0 seconds begun in frame 10 resumes in frame 11 at the earliest.
    SequenceNode* n = h.promise().node;
    n->resumeAt = Time::frameTime() + seconds;
    n->waitFrame = Time::frameCount();
}

Runtime::Runtime(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    assert(current_ == nullptr && "one runtime at a time");
    current_ = this;
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>();
    Time::resetClock();
    scene_ = std::make_unique<Scene>("Empty");
}

Runtime::~Runtime() {
    // Objects go first, while current_, the behaviour list and the sequences are still there for
    // their teardown to use.
    scene_->destroyAll();
    scene_.reset();
    for (auto& s : sequences_)
        if (s->handle) s->handle.destroy();
    sequences_.clear();
    // Modules go in reverse order of creation.
    while (!modules_.empty()) modules_.pop_back();
    current_ = nullptr;
}

void Runtime::registerComponent(Component& c) {
    c.order_ = nextOrder_++;
    pendingAwake_.emplace_back(&c);
}

void Runtime::awaken(Component& c) {
    if (c.awoken_) return;
    c.flushed_ = true;
    // Set before internalAwake() so that a nested flush, as when an awake calls instantiate(),
    // skips this component instead of waking it twice.
    c.awoken_ = true;
    c.internalAwake();
    bool eff = c.isActiveAndEnabled();
    if (eff != c.lastEffective_) {
        c.lastEffective_ = eff;
        c.onEffectiveChanged();
    }
}

void Runtime::flushAwake() {
    // Index loop: awake may create more objects.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i].get();
        if (!c || c->awoken_ || c->gameObject().destroyed()) continue;
        c->flushed_ = true;
        // A component on an inactive object leaves the queue flushed but not awoken; it needs its
        // own awaken() call later.
        if (c->gameObject().activeInHierarchy()) awaken(*c);
    }
    pendingAwake_.clear();
}

void Runtime::registerBehaviour(Behaviour& b) {
    b.rtIndex_ = behaviours_.size();
    behaviours_.push_back(&b);
    ++liveBehaviours_;
}

void Runtime::unregisterBehaviour(Behaviour& b) {
    // The first call sets rtIndex_ to the largest size_t, so a repeat fails this test and the live
    // count drops only once.
    if (b.rtIndex_ < behaviours_.size() && behaviours_[b.rtIndex_] == &b) {
        // The slot is emptied, not erased, because tick() may be walking the vector by index and
        // erasing would make it skip a behaviour.
        behaviours_[b.rtIndex_] = nullptr;
        behavioursHoles_ = true;
        --liveBehaviours_;
    }
    b.rtIndex_ = static_cast<std::size_t>(-1);
    std::replace(startQueue_.begin(), startQueue_.end(), &b, static_cast<Behaviour*>(nullptr));
}

void Runtime::compactBehaviours() {
    if (!behavioursHoles_) return;
    behavioursHoles_ = false;
    std::size_t w = 0;
    for (std::size_t r = 0; r < behaviours_.size(); ++r) {
        // Survivors keep their order and get their new index: [A, null, C] becomes [A, C] and C's
        // rtIndex_ goes from 2 to 1.
        if (Behaviour* b = behaviours_[r]) {
            b->rtIndex_ = w;
            behaviours_[w++] = b;
        }
    }
    behaviours_.resize(w);
}

SequenceNode* Runtime::addSequence(Behaviour& owner, std::coroutine_handle<> h) {
    auto n = std::make_unique<SequenceNode>();
    n->handle = h;
    n->owner = &owner;
    n->resumeAt = Time::frameTime();
    n->waitFrame = Time::frameCount();
    sequences_.push_back(std::move(n));
    ++liveSequences_;
    return sequences_.back().get();
}

void Runtime::killSequence(SequenceNode& n) {
    if (n.dead) return;
    n.dead = true;
    --liveSequences_;
    if (n.owner) {
        auto& v = n.owner->sequences_;
        auto it = std::find(v.begin(), v.end(), &n);
        if (it != v.end()) v.erase(it);
        n.owner = nullptr;
    }
    // A sequence that stops itself (its object deactivated from its own body) is destroyed once it suspends.
    if (!n.running && n.handle) {
        n.handle.destroy();
        n.handle = {};
    }
}

void Runtime::flushStarts() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        // A behaviour disabled by now is dropped with the queue, so its start() needs another
        // queueStart() once it is enabled again.
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->start();
    }
    startQueue_.clear();
}

void Runtime::resumeSequences() {
    const double now = Time::frameTime();
    const std::uint64_t frame = Time::frameCount();
    // Sequences started by a resumed one lie past n and wait for a later call. Growth of the
    // vector moves only the unique_ptrs, so s stays valid.
    const std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        SequenceNode* s = sequences_[i].get();
        if (s->dead || frame <= s->waitFrame || now < s->resumeAt - 1e-6) continue;
        s->running = true;
        s->handle.resume();
        s->running = false;
        // killSequence() leaves the handle alone while running is true, since a coroutine must be
        // suspended before it is destroyed; its frame is freed here instead.
        if (s->dead) {
            if (s->handle) {
                s->handle.destroy();
                s->handle = {};
            }
        } else if (s->handle.done()) {
            killSequence(*s);
        }
    }
    std::erase_if(sequences_, [](const std::unique_ptr<SequenceNode>& s) { return s->dead; });
}

void Runtime::scheduleDestroy(GameObject& go, float delay) {
    destroys_.push_back({Handle<GameObject>(&go), Time::frameTime() + std::max(0.0f, delay)});
}

void Runtime::processDestroys() {
    if (destroys_.empty()) return;
    const double now = Time::frameTime();
    bool any = false;
    for (std::size_t i = 0; i < destroys_.size(); ++i) {
        auto& d = destroys_[i];
        GameObject* g = d.obj.get();
        if (!g || g->destroyed()) {
            d.obj.reset();
            continue;
        }
        if (now + 1e-9 >= d.at) {
            scene_->destroyNow(*g);
            d.obj.reset();
            any = true;
        }
    }
    std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.obj; });
    if (any) scene_->removeDestroyed();
}

bool Runtime::loadSceneNow(const std::string& name) {
    if (!findSceneBuilder(name)) {
        Log::error("unknown scene: " + name);
        return false;
    }
    doLoadScene(name);
    return true;
}

void Runtime::doLoadScene(const std::string& name) {
    SceneBuilder* b = findSceneBuilder(name);
    if (!b) return;
    Prefs::save();
    scene_->destroyAll();
    // Cleared after destroyAll() so that what the old objects queued, even from their teardown,
    // does not reach the new scene.
    destroys_.clear();
    startQueue_.clear();
    pendingAwake_.clear();
    compactBehaviours();
    std::erase_if(sequences_, [](const std::unique_ptr<SequenceNode>& s) { return s->dead; });
    for (auto& [k, m] : modules_) m->sceneUnloaded();
    scene_ = std::make_unique<Scene>(name);
    (*b)(*scene_);
    flushAwake();
}

void Runtime::tick(float realDt) {
    // Written as a negation so that NaN also becomes 0.
    if (!(realDt > 0)) realDt = 0;
    if (realDt > Time::maxFrameTime) realDt = Time::maxFrameTime;
    const float scaled = realDt * Time::scale_;
    ++Time::frame_;
    Time::unscaledDelta_ = realDt;
    Time::unscaledTime_ += realDt;

    // 1. Events. Edges and pointer events injected since the last frame (scripts, tests) count in this
    // frame; they are cleared at its end.
    backend_->pollEvents(*this);
    flushAwake();
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].second->frameBegin();

    // The frame's game time is known before the physics steps, so a wait begun in a step counts from it.
    Time::time_ += scaled;

    // 2. Physics steps from the accumulated scaled time.
    const float h = Time::fixedDelta_;
    accumulator_ += scaled;
    Time::inFixed_ = true;
    Time::delta_ = h;
    // With h = 0.02 and 0.05 s accumulated, two steps run and about 0.01 s carries over to the
    // next frame. The tolerance lets a step run when rounding leaves the sum just short of h,
    // which can push the accumulator slightly below zero, hence the clamp after the loop.
    while (accumulator_ + 1e-7 >= h) {
        accumulator_ -= h;
        Time::fixedTime_ += h;
        // Repeated in every step so that objects made in one step are awake and started before the
        // next step's fixedUpdate().
        flushAwake();
        flushStarts();
        const std::size_t n = behaviours_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->enabled() && b->gameObject().activeInHierarchy()) b->fixedUpdate();
        }
        for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].second->physicsStep(h);
    }
    if (accumulator_ < 0) accumulator_ = 0;
    Time::inFixed_ = false;

    // 3. Per-frame work.
    Time::delta_ = scaled;
    flushAwake();
    flushStarts();
    {
        const std::size_t n = behaviours_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->enabled() && b->gameObject().activeInHierarchy()) b->update();
        }
    }

    // 4. Sequences whose wait is over.
    resumeSequences();

    // 5. After-frame work.
    {
        const std::size_t n = behaviours_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->enabled() && b->gameObject().activeInHierarchy()) b->lateUpdate();
        }
    }

    // 6. Visibility.
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].second->visibility();

    // 7. Removals, then a requested scene load.
    processDestroys();
    compactBehaviours();
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        // Emptied before the load so that a request made while the new scene is built or awakened
        // stays pending for the next frame.
        pendingScene_.reset();
        doLoadScene(name);
    }
    Prefs::tick(Time::unscaledTime_);

    // 8. The picture.
    backend_->render(*this);
    Keyboard::beginFrame();
    Input::clear();
    Input::clearText();
}

// ---------------------------------------------------------------------------------------------

GameObject* instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!tpl) return nullptr;
    Runtime& rt = Runtime::current();
    GameObject& g = tpl.build(rt.scene());
    if (parent) g.transform().setParent(parent, false);
    g.transform().setPosition(position);
    g.transform().setRotation(rotation);
    // Flushing only after parenting and placement lets the copy's awake see its final transform,
    // and the caller gets a copy that is already awake if active.
    rt.flushAwake();
    return &g;
}

GameObject* instantiate(const Template& tpl, Transform* parent) {
    if (!tpl) return nullptr;
    Runtime& rt = Runtime::current();
    GameObject& g = tpl.build(rt.scene());
    if (parent) g.transform().setParent(parent, false);
    rt.flushAwake();
    return &g;
}

void destroy(GameObject& obj, float delaySeconds) { Runtime::current().scheduleDestroy(obj, delaySeconds); }

void destroy(GameObject* obj, float delaySeconds) {
    if (obj) destroy(*obj, delaySeconds);
}

}  // namespace engine
