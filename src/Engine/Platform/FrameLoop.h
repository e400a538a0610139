#pragma once
// Runs a scene one frame per RunFrame, so a desktop's loop and a browser's frame callback step it
// alike. In a window each frame delivers the window's events, steps the scene by the real frame
// time (capped like any frame) and shows the result; without one (headless) it steps the scene by
// its clock, fixed steps or a recording's, and nothing is drawn.
//
// Escape, I and Tab go to the scene's key handlers first (a screen closes on Escape, a pause menu
// opens); an Escape
// no handler uses, or a game controller's Start, pauses and resumes: a paused scene is not stepped
// but still drawn. Losing the window's focus tells the scene (Scene::WindowFocused), calls
// OnFocusLost (the game saves there) and sends the handlers KeyCode::Pause; when none uses it, the
// window pauses until the focus returns.
// A scene's RequestQuit ends the loop like closing the window. Closing the window ends the loop. When the
// display does not wait for refresh, frames are paced to Time::targetFrameRate. A controller's left stick
// steers like the movement keys, its pad moves the UI focus between buttons and A presses the focused one (B
// resumes a pause); controllers may come and go at any time. The arrow keys steer while the world
// runs and move the focus like the pad while a screen holds it still (or the window is paused);
// Enter and Space press the focused button like A.
#include <functional>
#include <vector>

#include "Engine/Platform/FrameClock.h"
#include "Engine/Platform/Keyboard.h"
#include "Engine/Platform/PlatformEvent.h"
#include "Engine/Platform/PointerInput.h"
#include "Engine/Platform/Window.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/FocusRing.h"
#include "Engine/UI/KeyHandler.h"

union SDL_Event;

namespace Engine::Platform {

struct FrameTiming {
    double StepSeconds = 0.0;   // Scene::Step, render hooks included
    double SwapSeconds = 0.0;   // presenting the frame
    double FrameSeconds = 0.0;  // the whole frame, pacing included
    float UnscaledStep = 0.0f;  // the step's length on the unscaled clock: real seconds, uncapped
};

// Something the loop handed the scene, reported for a recording of the run: a key offered to the
// key handlers, a pointer event queued for the next step, the pad moving or pressing the focus.
struct LoopInput {
    enum class Kind { Key, PointerDown, PointerMove, PointerUp, FocusMove, FocusPress, Wheel };
    Kind kind = Kind::Key;
    UI::KeyCode key = UI::KeyCode::Escape;
    int pointer = 0;
    Scene::Vector2 point{0.0f};  // in the UI's pixels from the bottom-left corner
    UI::FocusRing::Direction direction = UI::FocusRing::Direction::Up;
    float rows = 0.0f;  // a wheel's notches, positive away from the user
};

struct LoopSettings {
    // Stop once this many real seconds were stepped (Scene::UnscaledElapsedTime, so a paused world
    // counts; a paused window does not); 0 for no limit.
    double MaxSeconds = 0.0;
    int MaxFrames = 0;  // stop after this many stepped frames; 0 for no limit
    bool PauseOnFocusLoss = true;
    bool PaceFrames = true;  // honour Time::targetFrameRate when vsync is off
    // Polled once a frame after the window's events; true ends the loop like closing the window
    // (the launcher's answer to SIGINT and SIGTERM).
    std::function<bool()> QuitRequested;
    std::function<void()> OnFocusLost;
    std::function<void(bool paused)> OnPauseChanged;
    std::function<void(const FrameTiming&)> OnFrame;  // after every stepped frame
    std::function<void(const LoopInput&)> OnInput;    // as it reaches the scene (or its queue)
    // Once a frame after the window's events and before the quit checks, so in the frame that
    // quits too: input that takes the place of a window's (a script in a run without one).
    std::function<void()> AfterEvents;
    // Right before each step, after the window's events (scripted input comes in here).
    std::function<void()> BeforeStep;
};

class FrameLoop {
public:
    // A window's run, on the real clock.
    FrameLoop(Window& window, Scene::Scene& scene, LoopSettings settings);
    // A run without a window, on `clock`: the frames end when it runs out, after that frame's
    // AfterEvents.
    FrameLoop(Scene::Scene& scene, FrameClock clock, LoopSettings settings);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Runs frames until RunFrame says the loop should end; returns the number of frames stepped.
    int Run();
    // One frame: the window's pending events, then a step of the scene by the clock (or, paused,
    // only a drawing of it) and the swap. False once the loop should end: a quit, the window
    // closed, the clock ran out or a limit of the settings was reached.
    bool RunFrame();
    // Acts on one event as if the window had sent it.
    void Handle(const PlatformEvent& e);

    bool Paused() const { return paused_; }
    void SetPaused(bool paused);
    void RequestQuit() { quit_ = true; }
    int FramesStepped() const { return frames_; }

private:
    FrameLoop(Window* window, Scene::Scene& scene, FrameClock clock, LoopSettings settings);
    void PollEvents();
    void ShowPaused(FrameClock::Clock::time_point frameStart);
    void Present();
    void Pace(FrameClock::Clock::time_point frameStart) const;
    void Translate(const SDL_Event& e);
    void Key(PlatformEvent::Key key, bool down, bool repeat);
    void PadButton(PlatformEvent::PadButton button);
    bool OfferKey(UI::KeyCode key);
    void MoveFocus(UI::FocusRing::Direction direction);
    void PressFocus();
    // An arrow key: moves the focus while the world or the window is paused, else steers.
    void Arrow(Keyboard::Key key, UI::FocusRing::Direction direction, bool down);
    void Report(const LoopInput& input) const;
    void OpenPad(int deviceIndex);
    void ClosePad(int instanceId);
    bool LimitReached() const;

    Window* window_;  // none in a headless run
    Scene::Scene& scene_;
    FrameClock clock_;
    LoopSettings settings_;
    PointerInput pointers_;
    bool paused_ = false;
    bool pausedByFocus_ = false;
    bool quit_ = false;
    int frames_ = 0;
    bool padsStarted_ = false;
    std::vector<void*> pads_;  // SDL_GameController*, opened as they arrive
};

}  // namespace Engine::Platform
