#pragma once
#include <cstdint>

namespace engine {

// Game time. deltaTime() is the scaled frame time in update, lateUpdate and sequences, and exactly
// the fixed step inside fixedUpdate and the physics callbacks (never scaled again).
class Time {
public:
    static float deltaTime() { return delta_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static void setFixedDeltaTime(float h) { fixedDelta_ = h > 0.0001f ? h : 0.0001f; }
    static float timeScale() { return scale_; }
    static void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
    // Game time since the runtime started (the fixed-step time inside fixed steps).
    static double time() { return inFixed_ ? fixedTime_ : time_; }
    static double frameTime() { return time_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static double unscaledTime() { return unscaledTime_; }
    static std::uint64_t frameCount() { return frame_; }
    static bool inFixedStep() { return inFixed_; }
    // Largest real frame time taken into account.
    static constexpr float maxFrameTime = 1.0f / 3.0f;

    // Back to program start (tests and a new runtime); the time scale is kept on purpose.
    static void resetClock() {
        delta_ = 0;
        time_ = fixedTime_ = unscaledTime_ = 0;
        unscaledDelta_ = 0;
        frame_ = 0;
        inFixed_ = false;
    }

private:
    friend class Runtime;
    static inline float delta_ = 0;
    static inline float fixedDelta_ = 0.02f;
    static inline float scale_ = 1;
    static inline double time_ = 0;
    static inline double fixedTime_ = 0;
    static inline float unscaledDelta_ = 0;
    static inline double unscaledTime_ = 0;
    static inline std::uint64_t frame_ = 0;
    static inline bool inFixed_ = false;
};

}  // namespace engine
