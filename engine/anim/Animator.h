#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Module.h"
#include "engine/render/NameHash.h"

namespace engine {

class Animator;
class AnimModule;
class Runtime;

enum class AnimParamType { Int, Float, Bool, Trigger };

// One test of a parameter, the declarative form of a state condition.
struct AnimCondition {
    enum class Op { Equal, NotEqual, Greater, Less, GreaterEqual, LessEqual, IsTrue, IsFalse };
    std::uint32_t param;
    Op op;
    float value = 0;
    static AnimCondition eq(std::string_view p, float v) { return {nameHash(p), Op::Equal, v}; }
    static AnimCondition ne(std::string_view p, float v) { return {nameHash(p), Op::NotEqual, v}; }
    static AnimCondition gt(std::string_view p, float v) { return {nameHash(p), Op::Greater, v}; }
    static AnimCondition lt(std::string_view p, float v) { return {nameHash(p), Op::Less, v}; }
    static AnimCondition ge(std::string_view p, float v) { return {nameHash(p), Op::GreaterEqual, v}; }
    static AnimCondition le(std::string_view p, float v) { return {nameHash(p), Op::LessEqual, v}; }
    // A bool that is true or a trigger that is set (a trigger used so is consumed on entering).
    static AnimCondition isTrue(std::string_view p) { return {nameHash(p), Op::IsTrue, 0}; }
    static AnimCondition isFalse(std::string_view p) { return {nameHash(p), Op::IsFalse, 0}; }
};

// What a layer is playing.
struct AnimatorStateInfo {
    std::string name;
    std::uint32_t nameHash = 0;
    // Seconds in this state (scaled frame time times the animator's speed).
    float time = 0;
    bool isName(std::string_view n) const { return nameHash == engine::nameHash(n); }
    bool isName(std::uint32_t h) const { return nameHash == h; }
};

// Parameters and a small state machine per layer. Parameters are addressed by name or by
// Animator::hash(name) (compute the id once, e.g. as a static constexpr). Writing an unknown parameter
// creates it with that type; reading an unknown one gives 0 / false. Values written while the animator
// is disabled (or its object inactive) are kept.
//
// States: the scene builder lists, per layer, states with a condition on the parameters. The animator
// module evaluates every enabled animator on an active object once per frame, after lateUpdate (frame
// step 6): the first state of the layer whose condition holds becomes current, else the default state
// (the first one added unless setDefaultState names another). Entering a state resets its time and
// consumes the triggers its declarative conditions test; triggers still set after the evaluation are
// cleared then (a trigger lives at most until the end of the frame in which the animator evaluated).
// So game code reads in frame N the states chosen from the parameters of frame N-1.
class Animator : public Component {
public:
    using Condition = std::function<bool(const Animator&)>;

    static constexpr std::uint32_t hash(std::string_view name) { return nameHash(name); }

    Animator();

    // Parameters.
    void setInteger(std::uint32_t id, int v);
    void setInteger(std::string_view name, int v) { setInteger(hash(name), v); }
    int getInteger(std::uint32_t id) const;
    int getInteger(std::string_view name) const { return getInteger(hash(name)); }
    void setFloat(std::uint32_t id, float v);
    void setFloat(std::string_view name, float v) { setFloat(hash(name), v); }
    // Damped write: moves toward v, critically damped with the given smoothing time, one step of dt.
    void setFloat(std::uint32_t id, float v, float dampTime, float dt);
    void setFloat(std::string_view name, float v, float dampTime, float dt) { setFloat(hash(name), v, dampTime, dt); }
    float getFloat(std::uint32_t id) const;
    float getFloat(std::string_view name) const { return getFloat(hash(name)); }
    void setBool(std::uint32_t id, bool v);
    void setBool(std::string_view name, bool v) { setBool(hash(name), v); }
    bool getBool(std::uint32_t id) const;
    bool getBool(std::string_view name) const { return getBool(hash(name)); }
    void setTrigger(std::uint32_t id);
    void setTrigger(std::string_view name) { setTrigger(hash(name)); }
    void resetTrigger(std::uint32_t id);
    void resetTrigger(std::string_view name) { resetTrigger(hash(name)); }
    // Declares a parameter up front (names for the dump; optional).
    void addParameter(std::string_view name, AnimParamType type, float initial = 0);
    bool hasParameter(std::uint32_t id) const;

    // Layers. Layer 0 exists with weight 1; addLayer appends one.
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int addLayer(std::string_view name, float weight = 0);
    // Writing a layer past the end grows the list (set-up time only).
    void setLayerWeight(int layer, float w);
    float getLayerWeight(int layer) const;

    // States (scene set-up). A state with no condition never matches: it is reached only as the default.
    void addState(int layer, std::string_view name, Condition condition = nullptr);
    void addState(int layer, std::string_view name, std::initializer_list<AnimCondition> allOf);
    void setDefaultState(int layer, std::string_view name);
    const AnimatorStateInfo& currentState(int layer) const;

    // Playback speed multiplier of the state clocks.
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }

    // One evaluation with dt seconds of state time; the module calls it. Public for tests.
    void evaluate(float dt);

    void describe(std::string& out) const override;

protected:
    void onAttach() override;
    void onDetach() override;

private:
    friend class AnimModule;
    struct Param {
        std::uint32_t id;
        AnimParamType type;
        float value;  // int and bool stored exactly in a float (ints up to 2^24)
        float velocity = 0;  // for damped writes
    };
    struct State {
        std::string name;
        std::uint32_t hash;
        Condition fn;
        std::vector<AnimCondition> allOf;
        bool declarative = false;
    };
    struct Layer {
        std::string name;
        float weight;
        std::vector<State> states;
        int defaultState = -1;
        int current = -1;
        AnimatorStateInfo info;
    };
    Param* find(std::uint32_t id);
    const Param* find(std::uint32_t id) const;
    Param& upsert(std::uint32_t id, AnimParamType type);
    bool holds(const State& s) const;
    void enter(Layer& l, int state);

    std::vector<Param> params_;
    std::vector<Layer> layers_;
    float speed_ = 1.0f;
    AnimModule* module_ = nullptr;
    std::size_t slot_ = static_cast<std::size_t>(-1);
};

// Evaluates the animators once per frame in step 6 (its visibility hook), in registration order, with
// the scaled frame time.
class AnimModule : public RuntimeModule {
public:
    explicit AnimModule(Runtime&) {}
    void visibility() override;
    const std::vector<Animator*>& animators() const { return animators_; }
    void add(Animator& a);
    void remove(Animator& a);

private:
    std::vector<Animator*> animators_;
    bool inPass_ = false;
    bool holes_ = false;
};

}  // namespace engine
