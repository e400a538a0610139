#pragma once
// Stepped routines: C++20 coroutines that a component starts and the scene resumes once per frame.
//
//   Coroutine Fly() { ...; co_await NextFrame{}; ...; co_await WaitForSeconds{2.0f}; }
//   StartCoroutine(Fly());
#include <coroutine>
#include <exception>
#include <utility>

namespace Engine::Scene {

class Coroutine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds };
        Wait wait = Wait::None;
        int resumeFrame = 0;      // NextFrame: resume once this frame has begun
        double resumeTime = 0.0;  // WaitForSeconds: resume once the game clock reaches this
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    // True when the routine's wait is over at this frame and game time.
    bool Ready(int frame, double time) const;
    // Runs the routine up to its next wait; rethrows what the routine threw.
    void Resume();

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Resumes in the next frame's resume phase, never in the frame that waited.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first resume phase whose game clock is at least `seconds` later.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace Engine::Scene
