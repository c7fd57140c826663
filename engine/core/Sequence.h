#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Behaviour;

// Book-keeping of one running sequence, owned by the runtime.
struct SequenceNode {
    std::coroutine_handle<> handle;
    Behaviour* owner = nullptr;
    double resumeAt = 0;          // game time at which the current wait is over
    std::uint64_t waitFrame = 0;  // frame in which the wait began (never resumed in that frame)
    bool dead = false;
    bool running = false;
};

// A timed sequence: a coroutine returning Sequence, started with Behaviour::startSequence.
//   Sequence PosHit() { ...; co_await wait(0.5f); ...; }
class Sequence {
public:
    struct promise_type {
        SequenceNode* node = nullptr;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// co_await wait(s): resumes in the first later frame at which s seconds of scaled game time have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }
// co_await nextFrame(): resumes in the next frame.
inline WaitSeconds nextFrame() { return WaitSeconds{0}; }

}  // namespace engine
