/*
 * Collects frame lengths and input events during a run and writes them out as a script. Each event
 * is stamped with the number of frames recorded so far, so Frame must be called after every step,
 * and events are appended already in frame order.
 */
#include "App/InputRecorder.h"

#include <fstream>
#include <stdexcept>

namespace App {

void InputRecorder::Add(InputScript::Event e) {
    using Kind = InputScript::Event::Kind;
    // Stick events also go through the change check, so an unchanged vector is not stored twice.
    if (e.kind == Kind::Stick) {
        Stick(e.value);
        return;
    }
    // With three frames recorded this gives 3, the index of the frame about to be stepped.
    e.frame = static_cast<int>(frames.size());
    e.time = 0.0f;
    events.push_back(e);
}

void InputRecorder::Input(const Engine::Platform::LoopInput& input) {
    using In = Engine::Platform::LoopInput::Kind;
    using Kind = InputScript::Event::Kind;
    InputScript::Event e;
    e.pointer = input.pointer;
    e.value = input.point;
    e.key = input.key;
    e.direction = input.direction;
    switch (input.kind) {
        case In::Key:
            e.kind = Kind::Key;
            break;
        case In::PointerDown:
            e.kind = Kind::Press;
            break;
        case In::PointerMove:
            e.kind = Kind::Drag;
            break;
        case In::PointerUp:
            e.kind = Kind::Release;
            break;
        case In::FocusMove:
            e.kind = Kind::FocusMove;
            break;
        case In::FocusPress:
            e.kind = Kind::FocusPress;
            break;
    }
    Add(e);
}

void InputRecorder::Stick(Engine::Scene::Vector2 vector) {
    // The stored vector is empty at first, so the first one is recorded even if it is zero.
    if (stick == vector) {
        return;
    }
    stick = vector;
    InputScript::Event e;
    e.kind = InputScript::Event::Kind::Stick;
    e.frame = static_cast<int>(frames.size());
    e.value = vector;
    events.push_back(e);
}

void InputRecorder::Write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Script().Text();
    // Flushing first brings out errors still hidden in the buffer; a failed open is caught by the
    // same check.
    out.flush();
    if (!out) {
        throw std::runtime_error("cannot write the recording " + path);
    }
}

}  // namespace App
