#pragma once
// What a frame loop steps the scene by, chosen when the run starts: fixed steps (a headless run,
// the same for a given seed and input), the frame lengths of a recording (its replay), or the real
// time between steps (a window). A frame's length is its unscaled step: real seconds, uncapped;
// the loop caps the game clock's step like any frame's.
#include <chrono>
#include <span>

namespace Engine::Platform {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    // `frames` frames of `seconds` each.
    static FrameClock Fixed(float seconds, int frames);
    // The recorded lengths in order (not copied: they must outlive the clock), until they run out
    // or `maxSeconds` were stepped on the unscaled clock.
    static FrameClock Recorded(std::span<const float> frames, double maxSeconds);
    // The time from one step to the next, without end; the first frame counts from its start.
    static FrameClock Real();

    // No frame is left after `stepped` frames that took `unscaledElapsed` seconds in all.
    bool RanOut(int stepped, double unscaledElapsed) const;
    // A frame starts at `now`.
    void StartFrame(Clock::time_point now);
    // The length of frame `stepped` (from 0), whose step starts at `now`.
    float Step(int stepped, Clock::time_point now);
    // The time until `now` was not stepped (a paused window's frames): the real clock leaves it out.
    void Skip(Clock::time_point now);

private:
    enum class Kind { Fixed, Recorded, Real };
    explicit FrameClock(Kind kind) : kind_(kind) {}

    Kind kind_;
    float fixedStep_ = 0.0f;
    int fixedFrames_ = 0;
    std::span<const float> recorded_;
    double maxSeconds_ = 0.0;
    bool started_ = false;
    Clock::time_point last_;  // the real clock's last step
};

}  // namespace Engine::Platform
