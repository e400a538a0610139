/*
 * Decides when a suspended routine may go on: the awaiters store the wait in its promise, Ready
 * tests it and Resume clears it.
 */
#include "Engine/Scene/Coroutine.h"

#include "Engine/Scene/Time.h"

namespace Engine::Scene {

bool Coroutine::Ready(int frame, double time) const {
    if (Done()) {
        return false;
    }
    const auto& p = handle_.promise();
    switch (p.wait) {
        case promise_type::Wait::Frame:
            return frame >= p.resumeFrame;
        case promise_type::Wait::Seconds:
            return time >= p.resumeTime;
        case promise_type::Wait::None:
            return true;
    }
    return true;
}

void Coroutine::Resume() {
    if (Done()) {
        return;
    }
    // Cleared before resuming, because the next co_await sets a new wait during resume().
    handle_.promise().wait = promise_type::Wait::None;
    handle_.resume();
    // Emptying the slot makes the exception surface once; the routine is already Done by then.
    if (auto error = std::exchange(handle_.promise().error, nullptr)) {
        std::rethrow_exception(error);
    }
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = Coroutine::promise_type::Wait::Frame;
    // Waiting in frame 7 stores 8, so Ready stays false for the rest of frame 7.
    h.promise().resumeFrame = Time::frameCount + 1;
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = Coroutine::promise_type::Wait::Seconds;
    h.promise().resumeTime = Time::time + seconds;
}

}  // namespace Engine::Scene
