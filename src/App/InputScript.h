#pragma once
// Timed input for reproducible runs (--input FILE, format in docs/input-format.md): joystick
// vectors, pointer press/drag/release and clicks at screen points routed through the UI event
// system, mouse wheel turns, key presses offered to the scene's key handlers and the pad's moves of the UI
// focus. A recording of a window run (--record) is a script counted in frames that carries the length of
// every frame, so a headless run steps the same frames and sees the same input in each.
#include <string>
#include <vector>

#include "Engine/Scene/Math.h"
#include "Engine/UI/FocusRing.h"
#include "Engine/UI/KeyHandler.h"

namespace Engine::Scene {
class Scene;
}

namespace App {

class InputRecorder;

class InputScript {
public:
    struct Event {
        enum class Kind { Stick, Press, Drag, Release, Click, Key, FocusMove, FocusPress, Wheel };
        // Real seconds since the scene loaded (Time::unscaledTime): it runs on while the world
        // is paused, so a script gets past the screen it opened.
        float time = 0.0f;
        // Or, in a script counted in frames, the index of the frame it comes before (from 0).
        int frame = -1;
        Kind kind = Kind::Stick;
        Engine::Scene::Vector2 value{
            0.0f};  // the stick vector, or the screen point in pixels from bottom-left
        int pointer = 0;
        Engine::UI::KeyCode key = Engine::UI::KeyCode::Escape;
        Engine::UI::FocusRing::Direction direction = Engine::UI::FocusRing::Direction::Up;
        float rows = 0.0f;  // a wheel's notches, positive away from the user
    };

    // Throws std::runtime_error naming the file, the event index and what is wrong.
    static InputScript Parse(const std::string& text, const std::string& fileName);
    static InputScript Load(const std::string& path);
    // A script counted in frames: the frames' unscaled lengths and the events in frame order.
    static InputScript Recorded(std::vector<float> frames, std::vector<Event> events);

    // The script as a file that Parse reads back to the same frames and events, bit for bit.
    std::string Text() const;

    // Sets the stick vectors whose time (or frame) has come at the start of every frame.
    void Attach(Engine::Scene::Scene& scene);
    // Called before each step (the frame's index from 0, and once more after the last frame):
    // hands over the other events that are due as a window's loop does with the player's,
    // keys and the focus at once and pointer events queued for the step.
    void BeforeStep(Engine::Scene::Scene& scene, int frame);
    // Every event applied from now on is recorded too (a window run replaying a script).
    void RecordTo(InputRecorder* recorder) { this->recorder = recorder; }

    const std::vector<Event>& Events() const { return events; }
    bool CountsFrames() const { return countsFrames; }
    // The unscaled length of each frame to step; empty when the run steps its own frames.
    const std::vector<float>& Frames() const { return frames; }

private:
    void Apply(Engine::Scene::Scene& scene, const Event& e) const;
    bool Due(const Event& e, int frame, double unscaledTime) const;

    std::vector<Event> events;  // in time (or frame) order
    std::vector<float> frames;
    bool countsFrames = false;
    std::size_t next = 0;        // the next event the stick hook looks at
    std::size_t nextBefore = 0;  // the next one BeforeStep looks at
    int hookFrames = 0;          // frames whose hook has run
    InputRecorder* recorder = nullptr;
};

}  // namespace App
