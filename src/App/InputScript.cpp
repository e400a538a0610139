#include "App/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/JsonCursor.h"
#include "Engine/UI/EventSystem.h"

namespace App {

using Engine::Storage::JsonCursor;

namespace {

// A stick vector longer than 1 points the same way at full tilt (in double, so no square overflows).
Engine::Scene::Vector2 ClampedStick(Engine::Scene::Vector2 v) {
    const double length = std::hypot(static_cast<double>(v.x), static_cast<double>(v.y));
    if (length <= 1.0) {
        return v;
    }
    return {static_cast<float>(v.x / length), static_cast<float>(v.y / length)};
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    using namespace Engine::Storage;
    // Authored numbers: "NaN" and "Infinity" are texts, not times or offsets. A member written
    // twice is refused, not silently replaced by the last.
    JsonProblems problems(fileName, JsonProblems::Mode::Throw, JsonRules{false, false, 60});
    const auto doc = Json::ParseDocument(text, problems).value();
    const JsonCursor root(&doc, "", problems);
    root.Object({"events"});
    if (!root["events"].Exists()) {
        root.Fail("missing \"events\"");
    }
    InputScript script;
    const auto events = root["events"].Array().value();
    for (const JsonCursor& e : events) {
        e.Object({"time", "stick", "press", "drag", "release", "click", "key", "pointer"});
        Event ev;
        if (!e["time"].Exists()) {
            e.Fail("missing \"time\"");
        }
        ev.time = e["time"].Float().value();
        int kinds = 0;
        for (const auto& [name, kind] :
             {std::pair{"stick", Event::Kind::Stick}, std::pair{"press", Event::Kind::Press},
              std::pair{"drag", Event::Kind::Drag}, std::pair{"release", Event::Kind::Release},
              std::pair{"click", Event::Kind::Click}}) {
            const JsonCursor v = e[name];
            if (!v.Exists()) {
                continue;
            }
            ++kinds;
            const auto numbers = v.Array().value();
            if (numbers.size() != 2) {
                v.Fail("expected two numbers");
            }
            ev.kind = kind;
            ev.value = {numbers[0].Float().value(), numbers[1].Float().value()};
        }
        if (const JsonCursor k = e["key"]; k.Exists()) {
            ++kinds;
            ev.kind = Event::Kind::Key;
            const std::string name = k.String().value();
            if (name == "Escape") {
                ev.key = Engine::UI::KeyCode::Escape;
            } else if (name == "Tab") {
                ev.key = Engine::UI::KeyCode::Tab;
            } else if (name == "I") {
                ev.key = Engine::UI::KeyCode::I;
            } else {
                k.Fail("unknown key \"" + name + "\"; expected \"Escape\", \"Tab\" or \"I\"");
            }
        }
        if (ev.kind == Event::Kind::Stick) {
            ev.value = ClampedStick(ev.value);
        }
        if (kinds != 1) {
            e.Fail("needs exactly one of \"stick\", \"press\", \"drag\", \"release\", \"click\", \"key\"");
        }
        if (e["pointer"].Exists()) {
            ev.pointer = e["pointer"].Int().value();
        }
        script.events.push_back(ev);
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read the input script " + path);
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path);
}

void InputScript::Apply(Engine::Scene::Scene& scene, const Event& e) const {
    using Engine::UI::EventSystem;
    switch (e.kind) {
        case Event::Kind::Stick:
            Codebase::Core::World::Require<Codebase::Player::Input::Joystick>().SetExternalInput(e.value);
            break;
        case Event::Kind::Press:
            EventSystem::PointerDown(scene, e.pointer, e.value);
            break;
        case Event::Kind::Drag:
            EventSystem::PointerMove(scene, e.pointer, e.value);
            break;
        case Event::Kind::Release:
            EventSystem::PointerUp(scene, e.pointer, e.value);
            break;
        case Event::Kind::Click:
            EventSystem::PointerDown(scene, e.pointer, e.value);
            EventSystem::PointerUp(scene, e.pointer, e.value);
            break;
        case Event::Kind::Key:
            EventSystem::KeyDown(scene, e.key);
            break;
    }
}

void InputScript::Attach(Engine::Scene::Scene& scene) {
    scene.AddHook(Engine::Scene::Scene::Hook::BeforeUpdate, [this, &scene] {
        while (next < events.size() && events[next].time <= Engine::Scene::Time::unscaledTime) {
            Apply(scene, events[next++]);
        }
    });
}

}  // namespace App
