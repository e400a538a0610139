#include "Engine/Platform/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Engine/Platform/Keyboard.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"

namespace Engine::Platform {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Paused windows still redraw, but need no more than this.
constexpr double PausedFrameSeconds = 1.0 / 30.0;

}  // namespace

FrameLoop::FrameLoop(Window& window, Scene::Scene& scene, LoopSettings settings)
    : window_(window),
      scene_(scene),
      settings_(std::move(settings)),
      pointers_([this](PointerInput::Phase phase, int id, Scene::Vector2 p) {
          // Through the scene's queue, so handlers run at the start of the next frame.
          scene_.Post([phase, id, p] {
              switch (phase) {
                  case PointerInput::Phase::Down:
                      UI::EventSystem::PointerDown(id, p);
                      break;
                  case PointerInput::Phase::Move:
                      UI::EventSystem::PointerMove(id, p);
                      break;
                  case PointerInput::Phase::Up:
                      UI::EventSystem::PointerUp(id, p);
                      break;
              }
          });
      }) {
    pointers_.SetWindowSize(window_.WindowWidth(), window_.WindowHeight());
}

void FrameLoop::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    pausedByFocus_ = false;
    if (paused) {
        // Nothing stays held through a pause: the joystick springs back, keys let go.
        Keyboard::ReleaseAll();
        pointers_.Forget();
        UI::EventSystem::CancelAll();
    }
    window_.SetTitle(paused ? "Tendril (paused)" : "Tendril");
    if (settings_.onPauseChanged) {
        settings_.onPauseChanged(paused);
    }
}

void FrameLoop::Key(int key, bool down, bool repeat) {
    switch (key) {
        case SDLK_ESCAPE:
            if (down && !repeat) {
                SetPaused(!paused_);
            }
            return;
        case SDLK_w:
            Keyboard::SetKey(Keyboard::Key::W, down);
            return;
        case SDLK_a:
            Keyboard::SetKey(Keyboard::Key::A, down);
            return;
        case SDLK_s:
            Keyboard::SetKey(Keyboard::Key::S, down);
            return;
        case SDLK_d:
            Keyboard::SetKey(Keyboard::Key::D, down);
            return;
        case SDLK_UP:
            Keyboard::SetKey(Keyboard::Key::Up, down);
            return;
        case SDLK_DOWN:
            Keyboard::SetKey(Keyboard::Key::Down, down);
            return;
        case SDLK_LEFT:
            Keyboard::SetKey(Keyboard::Key::Left, down);
            return;
        case SDLK_RIGHT:
            Keyboard::SetKey(Keyboard::Key::Right, down);
            return;
        default:
            return;
    }
}

void FrameLoop::Handle(const SDL_Event& e) {
    if (settings_.onEvent) {
        settings_.onEvent(&e);
    }
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!paused_ || e.key.keysym.sym == SDLK_ESCAPE) {
                Key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!paused_ && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                pointers_.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(e.button.x),
                                      static_cast<float>(e.button.y));
            }
            return;
        case SDL_MOUSEMOTION:
            if (!paused_ && e.motion.which != SDL_TOUCH_MOUSEID) {
                pointers_.MouseMotion(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!paused_) {
                const auto phase = e.type == SDL_FINGERDOWN   ? PointerInput::Phase::Down
                                   : e.type == SDL_FINGERUP ? PointerInput::Phase::Up
                                                            : PointerInput::Phase::Move;
                pointers_.Finger(phase, static_cast<long long>(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y);
            }
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    window_.UpdateScreenSize();
                    pointers_.SetWindowSize(window_.WindowWidth(), window_.WindowHeight());
                    UI::Canvas::RefreshAll();
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (settings_.onFocusLost) {
                        settings_.onFocusLost();
                    }
                    if (settings_.pauseOnFocusLoss && !paused_) {
                        SetPaused(true);
                        pausedByFocus_ = true;
                    }
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // Only a pause the focus caused ends with it; one chosen with Escape stays.
                    if (pausedByFocus_) {
                        SetPaused(false);
                    }
                    return;
                default:
                    return;
            }
        default:
            return;
    }
}

int FrameLoop::Run() {
    int frames = 0;
    Clock::time_point last = Clock::now();
    while (!quit_) {
        const Clock::time_point frameStart = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            Handle(e);
        }
        if (quit_) {
            break;
        }
        if (paused_) {
            scene_.RunRenderHooks();
            window_.Swap();
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(PausedFrameSeconds)));
            // The time spent paused is not game time.
            last = Clock::now();
            continue;
        }

        const Clock::time_point stepStart = Clock::now();
        const float realDt = static_cast<float>(Seconds(stepStart - last));
        last = stepStart;
        scene_.Step(std::min(realDt, Scene::Time::MaximumDeltaTime), realDt);
        const Clock::time_point stepEnd = Clock::now();
        window_.Swap();
        const Clock::time_point swapEnd = Clock::now();
        ++frames;

        if (!window_.VsyncActive() && settings_.paceFrames && Scene::Time::targetFrameRate > 0) {
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / Scene::Time::targetFrameRate));
            std::this_thread::sleep_until(frameStart + period);
        }
        if (settings_.onFrame) {
            settings_.onFrame(FrameTiming{Seconds(stepEnd - stepStart), Seconds(swapEnd - stepEnd),
                                          Seconds(Clock::now() - frameStart)});
        }
        if (settings_.maxFrames > 0 && frames >= settings_.maxFrames) {
            break;
        }
        if (settings_.maxGameSeconds > 0.0 && scene_.ElapsedTime() >= settings_.maxGameSeconds) {
            break;
        }
    }
    return frames;
}

}  // namespace Engine::Platform
