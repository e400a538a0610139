/*
 * Tells a frame loop how long each frame is and when the frames end, from fixed steps, a recording
 * or the steady clock. RanOut has to be asked before Step, and on the real clock StartFrame must
 * come before the first Step.
 */
#include "Engine/Platform/FrameClock.h"

namespace Engine::Platform {

FrameClock FrameClock::Fixed(float seconds, int frames) {
    FrameClock clock(Kind::Fixed);
    clock.fixedStep_ = seconds;
    clock.fixedFrames_ = frames;
    return clock;
}

FrameClock FrameClock::Recorded(std::span<const float> frames, double maxSeconds) {
    FrameClock clock(Kind::Recorded);
    clock.recorded_ = frames;
    clock.maxSeconds_ = maxSeconds;
    return clock;
}

FrameClock FrameClock::Real() {
    return FrameClock(Kind::Real);
}

bool FrameClock::RanOut(int stepped, double unscaledElapsed) const {
    switch (kind_) {
        case Kind::Fixed:
            return stepped >= fixedFrames_;
        case Kind::Recorded:
            return static_cast<std::size_t>(stepped) >= recorded_.size() || unscaledElapsed >= maxSeconds_;
        case Kind::Real:
            return false;
    }
    return false;
}

void FrameClock::StartFrame(Clock::time_point now) {
    // Sets the starting point once; from then on Step and Skip move last_ along.
    if (kind_ == Kind::Real && !started_) {
        last_ = now;
        started_ = true;
    }
}

float FrameClock::Step(int stepped, Clock::time_point now) {
    switch (kind_) {
        case Kind::Fixed:
            return fixedStep_;
        case Kind::Recorded:
            // The index is not checked here: it is valid only for a frame that RanOut has just let
            // through.
            return recorded_[static_cast<std::size_t>(stepped)];
        case Kind::Real:
            break;
    }
    const float seconds = static_cast<float>(std::chrono::duration<double>(now - last_).count());
    last_ = now;
    return seconds;
}

void FrameClock::Skip(Clock::time_point now) {
    last_ = now;
}

}  // namespace Engine::Platform
