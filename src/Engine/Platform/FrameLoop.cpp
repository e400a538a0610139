/*
 * Drives a scene frame by frame, with a window or without one. Each frame drains SDL's events,
 * turns them into PlatformEvents and routes them to the held keys and stick, the pointers, the UI
 * or the pause state; then it steps the scene, swaps and paces, or only redraws while paused.
 * Pointer and wheel input reaches the UI through the scene's queue, while keys and pad buttons act
 * at once. Each input for the UI is reported to OnInput before it is delivered. Paused frames
 * neither step the scene nor count as frames.
 */
#include "Engine/Platform/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Engine/Platform/Gamepad.h"
#include "Engine/Platform/Keyboard.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/FocusRing.h"

namespace Engine::Platform {
namespace {

using Clock = FrameClock::Clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

#if !defined(__EMSCRIPTEN__)
// Paused windows still redraw, but need no more than this.
constexpr double PausedFrameSeconds = 1.0 / 30.0;
#endif

// Keys a paused window still answers: Escape resumes, and the focus keys work its menu as the pad does.
bool MenuKey(PlatformEvent::Key key) {
    using K = PlatformEvent::Key;
    return key == K::Escape || key == K::Up || key == K::Down || key == K::Left || key == K::Right ||
           key == K::Enter || key == K::Space;
}

}  // namespace

// A windowed loop runs on the real clock; only the constructor without a window takes a clock from
// the caller.
FrameLoop::FrameLoop(Window& window, Scene::Scene& scene, LoopSettings settings)
    : FrameLoop(&window, scene, FrameClock::Real(), std::move(settings)) {}

// Without a window nothing is polled, swapped or slept for between steps, so the run goes as fast
// as the scene can step.
FrameLoop::FrameLoop(Scene::Scene& scene, FrameClock clock, LoopSettings settings)
    : FrameLoop(nullptr, scene, clock, std::move(settings)) {}

FrameLoop::FrameLoop(Window* window, Scene::Scene& scene, FrameClock clock, LoopSettings settings)
    : window_(window),
      scene_(scene),
      clock_(clock),
      settings_(std::move(settings)),
      pointers_([this](PointerInput::Phase phase, int id, Scene::Vector2 p) {
          // Reported as the pointer event arrives, one step ahead of the queued delivery below.
          // The key has no meaning for a pointer; Escape only fills its place in the initialiser.
          Report({phase == PointerInput::Phase::Down ? LoopInput::Kind::PointerDown
                  : phase == PointerInput::Phase::Up ? LoopInput::Kind::PointerUp
                                                     : LoopInput::Kind::PointerMove,
                  UI::KeyCode::Escape, id, p});
          // Through the scene's queue, so handlers run at the start of the next frame.
          scene_.Post([&scene = scene_, phase, id, p] {
              // The closure holds the scene and copies of the values, not the loop itself, because
              // it runs later, when the queue is worked off.
              switch (phase) {
                  case PointerInput::Phase::Down:
                      UI::EventSystem::PointerDown(scene, id, p);
                      break;
                  case PointerInput::Phase::Move:
                      UI::EventSystem::PointerMove(scene, id, p);
                      break;
                  case PointerInput::Phase::Up:
                      UI::EventSystem::PointerUp(scene, id, p);
                      break;
              }
          });
      }) {
    if (window_ == nullptr) {
        return;
    }
    pointers_.SetWindowSize(window_->WindowWidth(), window_->WindowHeight());
    // Controllers already plugged in arrive as PadAdded events with the first frame.
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Controllers are closed before their subsystem is shut down, as SDL needs it running to close
// them.
FrameLoop::~FrameLoop() {
    if (window_ == nullptr) {
        return;
    }
    for (void* pad : pads_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    }
    // The stick's state is reached through static calls and does not belong to this loop, so a
    // stick held at the end would still count as held afterwards.
    Gamepad::ReleaseAll();
    // Balances only an init that succeeded: SDL counts the users of a subsystem, and an extra quit
    // would take it away from another user.
    if (padsStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void FrameLoop::OpenPad(int deviceIndex) {
    if (!padsStarted_) {
        return;
    }
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        // A device announced twice opens the same controller; keep one entry.
        if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end()) {
            pads_.push_back(pad);
        } else {
            // SDL counts the opens of one controller. This close undoes only the second open, so
            // the pointer already in pads_ stays valid.
            SDL_GameControllerClose(pad);
        }
    }
}

// The held state carries no pad id, so removing one pad also lets go of what another holds, until
// that one sends its next axis event.
void FrameLoop::ClosePad(int instanceId) {
    // Whatever the pad held is let go, so the creature does not walk on alone.
    Gamepad::ReleaseAll();
    if (!padsStarted_) {
        return;
    }
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(instanceId);
    // The lookup gives null for an id that is not open, and a controller opened elsewhere is not
    // in pads_; neither may be closed here.
    if (const auto it = std::find(pads_.begin(), pads_.end(), pad); pad != nullptr && it != pads_.end()) {
        SDL_GameControllerClose(pad);
        pads_.erase(it);
    }
}

void FrameLoop::Report(const LoopInput& input) const {
    if (settings_.OnInput) {
        settings_.OnInput(input);
    }
}

// Returns whether the UI used the key. For Escape and Pause the callers depend on it: false means
// that no menu took the key and the window pauses itself.
bool FrameLoop::OfferKey(UI::KeyCode key) {
    LoopInput input;
    input.key = key;
    Report(input);
    return UI::EventSystem::KeyDown(scene_, key);
}

// Shared by the pad's directions and the arrow keys, so a listener sees the same FocusMove for
// both and need not know the device.
void FrameLoop::MoveFocus(UI::FocusRing::Direction direction) {
    LoopInput input;
    input.kind = LoopInput::Kind::FocusMove;
    input.direction = direction;
    Report(input);
    UI::FocusRing::Move(scene_, direction);
}

void FrameLoop::PadButton(PlatformEvent::PadButton button) {
    using B = PlatformEvent::PadButton;
    using D = UI::FocusRing::Direction;
    // The UI is driven at once, not queued: a paused scene runs no queue, and its menu must
    // still answer.
    switch (button) {
        // Passed as a fresh press, never a repeat. The pad's button releases are ignored, so each
        // push of Start toggles at most once.
        case B::Start:
            // Whatever Escape does, Start does.
            Key(PlatformEvent::Key::Escape, true, false);
            return;
        case B::B:
            // B only goes back from a pause that was chosen. One caused by lost focus waits for
            // the focus to return, or for Escape or Start. In a running game B does nothing here.
            if (paused_ && !pausedByFocus_) {
                SetPaused(false);
            }
            return;
        case B::A:
            PressFocus();
            return;
        case B::Up:
            MoveFocus(D::Up);
            return;
        case B::Down:
            MoveFocus(D::Down);
            return;
        case B::Left:
            MoveFocus(D::Left);
            return;
        case B::Right:
            MoveFocus(D::Right);
            return;
        case B::Other:
            return;
    }
}

void FrameLoop::SetPaused(bool paused) {
    // Asking for the present state changes nothing, so the releases below and OnPauseChanged
    // happen once per real change. It also leaves pausedByFocus_ as it was.
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    // Cleared on each change, in both directions. A pause caused by lost focus therefore has to
    // set the flag after this call, and resuming by hand leaves nothing behind for a later
    // FocusGained to act on.
    pausedByFocus_ = false;
    if (paused) {
        // Nothing stays held through a pause: the joystick springs back, keys let go.
        Keyboard::ReleaseAll();
        Gamepad::ReleaseAll();
        // Handle drops mouse and finger events during a pause, so the release of a press begun
        // before it would never arrive. The press is ended here instead, both in the pointer
        // tracking and in the UI.
        pointers_.Forget();
        UI::EventSystem::CancelAll(scene_);
    }
    if (window_ != nullptr) {
        window_->SetTitle(paused ? "Tendril (paused)" : "Tendril");
    }
    // Runs last, when the flags, the input and the title already match the new state.
    if (settings_.OnPauseChanged) {
        settings_.OnPauseChanged(paused);
    }
}

void FrameLoop::Key(PlatformEvent::Key key, bool down, bool repeat) {
    using K = PlatformEvent::Key;
    switch (key) {
        case K::Escape:
            // The order of the tests matters. When paused, the UI is not asked and Escape resumes;
            // when running, the UI gets the key first and only an Escape it does not use pauses
            // the window. Without the repeat test a held Escape would flip the pause again and
            // again.
            if (down && !repeat && (paused_ || !OfferKey(UI::KeyCode::Escape))) {
                SetPaused(!paused_);
            }
            return;
        case K::Tab:
        case K::I:
        case K::M:
            if (down && !repeat) {
                // The answer is ignored: unlike Escape, these keys have no fallback in the window
                // when the UI does not want them.
                OfferKey(key == K::Tab ? UI::KeyCode::Tab : key == K::I ? UI::KeyCode::I : UI::KeyCode::M);
            }
            return;
        case K::W:
            // Movement keys are stored as held or not, so a repeat just sets the same state again
            // and needs no filter.
            Keyboard::SetKey(Keyboard::Key::W, down);
            return;
        case K::A:
            Keyboard::SetKey(Keyboard::Key::A, down);
            return;
        case K::S:
            Keyboard::SetKey(Keyboard::Key::S, down);
            return;
        case K::D:
            Keyboard::SetKey(Keyboard::Key::D, down);
            return;
        case K::Up:
            Arrow(Keyboard::Key::Up, UI::FocusRing::Direction::Up, down);
            return;
        case K::Down:
            Arrow(Keyboard::Key::Down, UI::FocusRing::Direction::Down, down);
            return;
        case K::Left:
            Arrow(Keyboard::Key::Left, UI::FocusRing::Direction::Left, down);
            return;
        case K::Right:
            Arrow(Keyboard::Key::Right, UI::FocusRing::Direction::Right, down);
            return;
        case K::Enter:
        case K::Space:
            if (down && !repeat) {
                PressFocus();
            }
            return;
        case K::Other:
            return;
    }
}

// Key repeats come through here too: in a menu a held arrow keeps moving the focus, and in the
// running world it only sets the held key again.
void FrameLoop::Arrow(Keyboard::Key key, UI::FocusRing::Direction direction, bool down) {
    // While a menu holds the world still (or the window is paused) the arrows are the pad's:
    // nothing there walks. A release always lets go, so a key held into a menu does not stick.
    if (down && (paused_ || scene_.WorldPaused())) {
        // Returns before SetKey, so a press that moved the focus is not also stored as a held
        // walking key when the menu closes.
        MoveFocus(direction);
        return;
    }
    Keyboard::SetKey(key, down);
}

// The pad's A, Enter and Space all end up here and are reported as the same FocusPress. Like a
// focus move it acts at once, so it also works while the scene's queue stands still.
void FrameLoop::PressFocus() {
    LoopInput input;
    input.kind = LoopInput::Kind::FocusPress;
    Report(input);
    UI::FocusRing::Press(scene_);
}

// Applies one event. Quit, resize, focus and the coming and going of pads count in either state;
// pointers, the wheel, the stick and all keys but the menu's are dropped while paused.
void FrameLoop::Handle(const PlatformEvent& e) {
    using Kind = PlatformEvent::Kind;
    switch (e.kind) {
        case Kind::Quit:
            // Only sets the flag: the rest of the queue is still handled, and RunFrame ends the
            // run before the next step.
            quit_ = true;
            return;
        case Kind::KeyDown:
        case Kind::KeyUp:
            // While paused only Escape and the menu keys count; every other key was let go on pausing.
            if (!paused_ || MenuKey(e.key)) {
                Key(e.key, e.kind == Kind::KeyDown, e.repeat);
            }
            return;
        case Kind::MouseDown:
        case Kind::MouseUp:
            if (!paused_) {
                pointers_.MouseButton(e.kind == Kind::MouseDown, e.x, e.y);
            }
            return;
        case Kind::MouseMove:
            if (!paused_) {
                pointers_.MouseMotion(e.x, e.y);
            }
            return;
        case Kind::MouseWheel:
            if (!paused_) {
                LoopInput input;
                input.kind = LoopInput::Kind::Wheel;
                input.pointer = PointerInput::MousePointerId;
                // Placed with the pointer code's own mapping, so that scrolling and clicking at
                // one spot of the window mean the same point.
                input.point = pointers_.MousePoint(e.x, e.y);
                input.rows = e.value;
                Report(input);
                // Queued like the pointer's events, so it reaches the UI at the start of a frame.
                scene_.Post([&scene = scene_, p = input.point, rows = e.value] {
                    UI::EventSystem::Scroll(scene, p, rows);
                });
            }
            return;
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            if (!paused_) {
                const auto phase = e.kind == Kind::FingerDown ? PointerInput::Phase::Down
                                   : e.kind == Kind::FingerUp ? PointerInput::Phase::Up
                                                              : PointerInput::Phase::Move;
                pointers_.Finger(phase, e.finger, e.x, e.y);
            }
            return;
        case Kind::Resized:
            // Not held back by a pause, because a paused window keeps redrawing and its menu has
            // to fit the new size.
            if (window_ != nullptr) {
                window_->UpdateScreenSize();
                pointers_.SetWindowSize(window_->WindowWidth(), window_->WindowHeight());
                UI::Canvas::RefreshAll(scene_);
            }
            return;
        case Kind::FocusLost:
            scene_.SetWindowFocused(false);
            if (settings_.OnFocusLost) {
                settings_.OnFocusLost();
            }
            // A game menu that opens on Pause takes the place of the window's own freeze.
            if (settings_.PauseOnFocusLoss && !paused_ && !OfferKey(UI::KeyCode::Pause)) {
                SetPaused(true);
                // Must follow SetPaused, which clears it. If the player pauses with Escape and
                // then leaves the window, this branch is skipped, the flag stays false and coming
                // back does not resume.
                pausedByFocus_ = true;
            }
            return;
        case Kind::FocusGained:
            scene_.SetWindowFocused(true);
            // Only a pause the focus caused ends with it; one chosen with Escape stays.
            if (pausedByFocus_) {
                SetPaused(false);
            }
            return;
        case Kind::PadAdded:
            OpenPad(e.device);
            return;
        case Kind::PadRemoved:
            ClosePad(e.device);
            return;
        case Kind::PadAxis:
            // Like the keys: a paused world takes no steering, and the stick was let go on pausing.
            if (!paused_) {
                // Translate lets through only the left stick's two axes, so whatever is not LeftX
                // is LeftY.
                Gamepad::SetAxis(
                    e.axis == PlatformEvent::PadAxis::LeftX ? Gamepad::Axis::LeftX : Gamepad::Axis::LeftY,
                    e.value);
            }
            return;
        case Kind::PadButtonDown:
            PadButton(e.pad);
            return;
        // Pad buttons act on the press alone; none of them is stored as held, so a release has
        // nothing to undo.
        case Kind::PadButtonUp:
            return;
    }
}

// Turns an SDL event into a PlatformEvent and hands it on at once. Whatever the loop has no use
// for returns early, so Handle does not see it. Since events are handled one by one, a pause set
// by one already holds for the next in the same poll.
void FrameLoop::Translate(const SDL_Event& e) {
    using Kind = PlatformEvent::Kind;
    PlatformEvent p;
    switch (e.type) {
        case SDL_QUIT:
            p.kind = Kind::Quit;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            p.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
            p.repeat = e.key.repeat != 0;
            // The key symbol follows the keyboard layout: the key that types W counts as W,
            // wherever it lies on the board.
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                    p.key = PlatformEvent::Key::Escape;
                    break;
                case SDLK_w:
                    p.key = PlatformEvent::Key::W;
                    break;
                case SDLK_a:
                    p.key = PlatformEvent::Key::A;
                    break;
                case SDLK_s:
                    p.key = PlatformEvent::Key::S;
                    break;
                case SDLK_d:
                    p.key = PlatformEvent::Key::D;
                    break;
                case SDLK_UP:
                    p.key = PlatformEvent::Key::Up;
                    break;
                case SDLK_DOWN:
                    p.key = PlatformEvent::Key::Down;
                    break;
                case SDLK_LEFT:
                    p.key = PlatformEvent::Key::Left;
                    break;
                case SDLK_RIGHT:
                    p.key = PlatformEvent::Key::Right;
                    break;
                case SDLK_TAB:
                    p.key = PlatformEvent::Key::Tab;
                    break;
                case SDLK_i:
                    p.key = PlatformEvent::Key::I;
                    break;
                case SDLK_m:
                    p.key = PlatformEvent::Key::M;
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    p.key = PlatformEvent::Key::Enter;
                    break;
                case SDLK_SPACE:
                    p.key = PlatformEvent::Key::Space;
                    break;
                default:
                    return;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; their mouse copies are dropped.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            p.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
            p.x = static_cast<float>(e.button.x);
            p.y = static_cast<float>(e.button.y);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            // The place is where SDL has the mouse when the event is read, in window coordinates
            // like those of the button events.
            SDL_GetMouseState(&x, &y);
            p.kind = Kind::MouseWheel;
            p.x = static_cast<float>(x);
            p.y = static_cast<float>(y);
            // SDL marks a reversed scroll direction and leaves the sign to the program. Negating
            // it gives one meaning to both: y = 1 marked as flipped becomes -1.
            p.value =
                static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            p.kind = Kind::MouseMove;
            p.x = static_cast<float>(e.motion.x);
            p.y = static_cast<float>(e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            p.kind = e.type == SDL_FINGERDOWN ? Kind::FingerDown
                     : e.type == SDL_FINGERUP ? Kind::FingerUp
                                              : Kind::FingerMove;
            // SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels
            // like the mouse. That is why Handle passes them to Finger and not to the mouse calls.
            p.x = e.tfinger.x;
            p.y = e.tfinger.y;
            p.finger = static_cast<long long>(e.tfinger.fingerId);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL sends this one for every change of size, also one made by the program; its
                // RESIZED event covers only changes from outside.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    p.kind = Kind::Resized;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    p.kind = Kind::FocusLost;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    p.kind = Kind::FocusGained;
                    break;
                default:
                    return;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            p.kind = Kind::PadAdded;
            p.device = e.cdevice.which;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            p.kind = Kind::PadRemoved;
            // On removal SDL gives the controller's instance id, while on arrival the same field
            // is a device index. The two must not be mixed: OpenPad takes the index and ClosePad
            // the id.
            p.device = e.cdevice.which;
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The right stick and the triggers are axes too and would otherwise be taken for LeftY
            // below.
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
                return;
            }
            p.kind = Kind::PadAxis;
            p.axis = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? PlatformEvent::PadAxis::LeftX
                                                               : PlatformEvent::PadAxis::LeftY;
            // SDL's axis runs from -32768 to 32767: 32767 becomes 1, 16384 about 0.5, and the
            // lowest value lands a hair beyond -1.
            p.value = static_cast<float>(e.caxis.value) / 32767.0f;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            p.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadButtonDown : Kind::PadButtonUp;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_START:
                    p.pad = PlatformEvent::PadButton::Start;
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    p.pad = PlatformEvent::PadButton::A;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    p.pad = PlatformEvent::PadButton::B;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    p.pad = PlatformEvent::PadButton::Up;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    p.pad = PlatformEvent::PadButton::Down;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    p.pad = PlatformEvent::PadButton::Left;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    p.pad = PlatformEvent::PadButton::Right;
                    break;
                default:
                    return;
            }
            break;
        default:
            return;
    }
    Handle(p);
}

// Zero or less means no limit. It is checked after a step: with MaxFrames 3 the third step makes
// frames_ 3 and ends the run. The time limit can be passed by part of a frame, as a step is not
// cut short.
bool FrameLoop::LimitReached() const {
    return (settings_.MaxFrames > 0 && frames_ >= settings_.MaxFrames) ||
           (settings_.MaxSeconds > 0.0 && scene_.UnscaledElapsedTime() >= settings_.MaxSeconds);
}

void FrameLoop::PollEvents() {
    if (window_ == nullptr) {
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        Translate(e);
    }
}

void FrameLoop::Present() {
    if (window_ != nullptr) {
        window_->Swap();
    }
}

// Runs in place of a step: the picture is drawn and shown, but frames_ and OnFrame are left alone.
// The clock is skipped after the wait, so after a pause of ten seconds the next real step does not
// come out ten seconds long.
void FrameLoop::ShowPaused(Clock::time_point frameStart) {
    scene_.RunRenderHooks();
    Present();
#if defined(__EMSCRIPTEN__)
    // The browser calls each frame when it wants one; waiting here would only hold up the page.
    static_cast<void>(frameStart);
#else
    // Waits until a point counted from the frame's start, so drawing time is part of the period;
    // if that point has passed, it returns at once.
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(PausedFrameSeconds)));
#endif
    // The time spent paused is not game time.
    clock_.Skip(Clock::now());
}

void FrameLoop::Pace(Clock::time_point frameStart) const {
    // With vsync the swap already holds the frame back, and sleeping as well could miss the next
    // refresh. The rate test also keeps the division below from a zero.
    if (window_ != nullptr && !window_->VsyncActive() && settings_.PaceFrames &&
        Scene::Time::targetFrameRate > 0) {
        // At a target of 60 the period is about 16.7 ms. A frame that worked for 5 ms sleeps some
        // 11.7 ms; one that took 20 ms does not sleep, and the lost time is not made up later.
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / Scene::Time::targetFrameRate));
        std::this_thread::sleep_until(frameStart + period);
    }
}

// Runs one frame and returns false when the run is over. Events come first, so the step sees this
// frame's input and a quit takes effect before the scene moves again.
bool FrameLoop::RunFrame() {
    const Clock::time_point frameStart = Clock::now();
    clock_.StartFrame(frameStart);
    PollEvents();
    if (settings_.AfterEvents) {
        settings_.AfterEvents();
    }
    if ((settings_.QuitRequested && settings_.QuitRequested()) || scene_.QuitRequested()) {
        quit_ = true;
    }
    // Has to come before Step, which reads a recorded length without checking. It also comes
    // before the pause branch, so a paused window can still be closed.
    if (quit_ || clock_.RanOut(frames_, scene_.UnscaledElapsedTime())) {
        return false;
    }
    if (paused_) {
        ShowPaused(frameStart);
        return true;
    }

    if (settings_.BeforeStep) {
        settings_.BeforeStep();
    }
    const Clock::time_point stepStart = Clock::now();
    // On the real clock this is the time since the last step began, so the previous frame's
    // drawing, swap and sleep are counted in it.
    const float unscaledStep = clock_.Step(frames_, stepStart);
    // The game clock's step is capped, the unscaled one is not: after a hitch of 2 s the game
    // moves on by at most MaximumDeltaTime, while the unscaled clock takes the full 2 s.
    scene_.Step(std::min(unscaledStep, Scene::Time::MaximumDeltaTime), unscaledStep);
    const Clock::time_point stepEnd = Clock::now();
    Present();
    const Clock::time_point swapEnd = Clock::now();
    ++frames_;

    Pace(frameStart);
    // Called after pacing, so the third time covers the whole frame with its sleep, while the
    // first two hold only the step and the swap.
    if (settings_.OnFrame) {
        settings_.OnFrame(FrameTiming{Seconds(stepEnd - stepStart), Seconds(swapEnd - stepEnd),
                                      Seconds(Clock::now() - frameStart), unscaledStep});
    }
    // A quit the scene asks for during this step is not seen here; the next call finds it before
    // stepping again.
    return !quit_ && !LimitReached();
}

// Blocks until a frame reports the end and returns the number of steps taken, without paused
// frames. A fixed clock of 0 frames returns 0, as RanOut stops it before the first step.
int FrameLoop::Run() {
    while (RunFrame()) {
    }
    return frames_;
}

}  // namespace Engine::Platform
