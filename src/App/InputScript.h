#pragma once
// Timed input for reproducible runs (--input FILE, format in docs/input-format.md): joystick
// vectors, pointer press/drag/release and clicks at screen points routed through the UI event
// system, and key presses offered to the scene's key handlers.
#include <string>
#include <vector>

#include "Engine/Scene/Math.h"
#include "Engine/UI/KeyHandler.h"

namespace Engine::Scene {
class Scene;
}

namespace App {

class InputScript {
public:
    struct Event {
        enum class Kind { Stick, Press, Drag, Release, Click, Key };
        // Real seconds since the scene loaded (Time::unscaledTime): it runs on while the world
        // is paused, so a script gets past the screen it opened.
        float time = 0.0f;
        Kind kind = Kind::Stick;
        Engine::Scene::Vector2 value{
            0.0f};  // the stick vector, or the screen point in pixels from bottom-left
        int pointer = 0;
        Engine::UI::KeyCode key = Engine::UI::KeyCode::Escape;
    };

    // Throws std::runtime_error naming the file, the event index and what is wrong.
    static InputScript Parse(const std::string& text, const std::string& fileName);
    static InputScript Load(const std::string& path);

    // Feeds the events whose time has come at the start of every frame.
    void Attach(Engine::Scene::Scene& scene);

    const std::vector<Event>& Events() const { return events; }

private:
    void Apply(Engine::Scene::Scene& scene, const Event& e) const;

    std::vector<Event> events;  // in time order
    std::size_t next = 0;
};

}  // namespace App
