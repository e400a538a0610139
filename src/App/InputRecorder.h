#pragma once
// What the player did in a window run (--record FILE): the length of every stepped frame and,
// by the frame they came before, the keys, pointer events and wheel turns the loop handed the scene, the
// pad's moves of the UI focus and each change of the stick vector the keys or the pad produced. Written as an
// input script counted in frames, which a headless run replays to the same game.
#include <optional>
#include <string>
#include <vector>

#include "App/InputScript.h"
#include "Engine/Platform/FrameLoop.h"

namespace App {

class InputRecorder {
public:
    // After each stepped frame, with the unscaled length it was stepped by.
    void Frame(float unscaledStep) { frames.push_back(unscaledStep); }
    // An event that reaches the scene before the next frame's step (its frame is set here).
    void Add(InputScript::Event e);
    void Input(const Engine::Platform::LoopInput& input);
    // The stick vector set in this frame; recorded when it changed.
    void Stick(Engine::Scene::Vector2 vector);

    InputScript Script() const { return InputScript::Recorded(frames, events); }
    // Throws std::runtime_error naming `path` when no recording can be written there: a folder,
    // a device or anything else that is not a regular file, or a folder that takes no new file.
    static void CheckTarget(const std::string& path);
    // Writes the recording beside `path` and renames it over `path` once it is whole. Throws
    // std::runtime_error naming the file when it cannot be written; `path` is then as it was.
    void Write(const std::string& path) const;

private:
    std::vector<float> frames;
    std::vector<InputScript::Event> events;
    std::optional<Engine::Scene::Vector2> stick;
};

}  // namespace App
