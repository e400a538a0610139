#include "App/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/Json.h"
#include "Engine/UI/EventSystem.h"

namespace App {

using Engine::Storage::Json;

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    const auto doc = Json::Parse(text, fileName);
    const auto& root = Json::ExpectObject(doc, fileName);
    if (!root.contains("events")) {
        throw std::runtime_error(fileName + ": missing \"events\"");
    }
    const auto& list = Json::ExpectArray(root["events"], fileName + ": /events");
    InputScript script;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = fileName + ": /events/" + std::to_string(i);
        const auto& e = Json::ExpectObject(list[i], where);
        Event ev;
        if (!e.contains("time")) {
            throw std::runtime_error(where + ": missing \"time\"");
        }
        ev.time = Json::ReadFloat(e["time"], where + "/time");
        int kinds = 0;
        for (const auto& [name, kind] :
             {std::pair{"stick", Event::Kind::Stick}, std::pair{"press", Event::Kind::Press},
              std::pair{"drag", Event::Kind::Drag}, std::pair{"release", Event::Kind::Release}}) {
            if (!e.contains(name)) {
                continue;
            }
            ++kinds;
            const auto& v = Json::ExpectArray(e[name], where + "/" + name);
            if (v.size() != 2) {
                throw std::runtime_error(where + "/" + name + ": expected two numbers");
            }
            ev.kind = kind;
            ev.value = {Json::ReadFloat(v[0], where + "/" + name + "/0"),
                        Json::ReadFloat(v[1], where + "/" + name + "/1")};
        }
        if (kinds != 1) {
            throw std::runtime_error(where +
                                     ": needs exactly one of \"stick\", \"press\", \"drag\", \"release\"");
        }
        if (e.contains("pointer")) {
            ev.pointer = Json::ReadInt(e["pointer"], where + "/pointer");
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
    }
}

void InputScript::Attach(Engine::Scene::Scene& scene) {
    scene.AddHook(Engine::Scene::Scene::Hook::BeforeUpdate, [this, &scene] {
        while (next < events.size() && events[next].time <= Engine::Scene::Time::time) {
            Apply(scene, events[next++]);
        }
    });
}

}  // namespace App
