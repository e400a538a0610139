/*
 * Turns JSON text into a list of timed events and back, and feeds those events to a scene as its
 * frames pass. Parse checks the text and sorts the events. Playback then walks that one list
 * twice, each walk with its own cursor: the hook set by Attach takes the stick events, BeforeStep
 * the others, and each passes over what belongs to its counterpart. Both end in Apply, which also
 * tells the recorder when one is set. The cursors only move forward, so a script object plays
 * once.
 */
#include "App/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "App/InputRecorder.h"
#include "Codebase/Core/World.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/JsonCursor.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/FocusRing.h"

namespace App {

using Engine::Storage::JsonCursor;

namespace {

// A stick vector longer than 1 points the same way at full tilt (in double, so no square overflows).
// One within float rounding of 1, as keys and pads give it, is kept as it is, so a recorded stick
// replays bit for bit.
Engine::Scene::Vector2 ClampedStick(Engine::Scene::Vector2 v) {
    const double length = std::hypot(static_cast<double>(v.x), static_cast<double>(v.y));
    if (length <= 1.0 + 1e-6) {
        return v;
    }
    // The length is above 1 here, so the division never meets zero. For example {3, 4} has length
    // 5 and becomes {0.6, 0.8}.
    return {static_cast<float>(v.x / length), static_cast<float>(v.y / length)};
}

using Kind = InputScript::Event::Kind;
using Direction = Engine::UI::FocusRing::Direction;
using Engine::UI::KeyCode;

// These tables are read both ways: Parse looks up the name, Text the value. A new kind or key
// needs its entry here, or Text writes the event without that member and Parse refuses the file.
constexpr std::pair<const char*, Kind> PointKinds[] = {
    {"stick", Kind::Stick},     {"press", Kind::Press}, {"drag", Kind::Drag},
    {"release", Kind::Release}, {"click", Kind::Click}, {"wheel", Kind::Wheel},
};
constexpr std::pair<const char*, KeyCode> KeyNames[] = {{"Escape", KeyCode::Escape},
                                                        {"Tab", KeyCode::Tab},
                                                        {"I", KeyCode::I},
                                                        {"M", KeyCode::M},
                                                        {"Pause", KeyCode::Pause}};
// The pad's "A" is not listed because it stands for another kind of event (FocusPress), not for a
// direction; Parse and Text treat it by hand.
constexpr std::pair<const char*, Direction> PadNames[] = {
    {"Up", Direction::Up}, {"Down", Direction::Down}, {"Left", Direction::Left}, {"Right", Direction::Right}};

// Nine significant digits bring a float back exactly.
std::string Number(float v) {
    // The longest result, such as -3.40282347e+38, takes 15 characters and the terminator, so it
    // is not cut.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

}  // namespace

// Reads "frames" first, then each event in file order, and sorts at the end. Nothing after a Fail
// handles the bad value, so the reading relies on `problems` being in Throw mode.
InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    using namespace Engine::Storage;
    // Authored numbers: "NaN" and "Infinity" are texts, not times or offsets. A member written
    // twice is refused, not silently replaced by the last.
    JsonProblems problems(fileName, JsonProblems::Mode::Throw, JsonRules{false, false, 60});
    const auto doc = Json::ParseDocument(text, problems).value();
    // The cursors point into `doc`, so it has to stay alive until the last event is read.
    const JsonCursor root(&doc, "", problems);
    root.Object({"events", "frames"});
    if (!root["events"].Exists()) {
        root.Fail("missing \"events\"");
    }
    InputScript script;
    // Read before the events because it fixes the unit they must use and gives the count their
    // indices are checked against. An empty array still makes the script count frames, but then no
    // upper limit is checked.
    if (const JsonCursor frames = root["frames"]; frames.Exists()) {
        script.countsFrames = true;
        const auto lengths = frames.Array().value();
        for (const JsonCursor& f : lengths) {
            const float length = f.Float().value();
            if (length < 0.0f) {
                f.Fail("a frame cannot be shorter than 0 s");
            }
            script.frames.push_back(length);
        }
    }
    const auto events = root["events"].Array().value();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const JsonCursor& e = events[i];
        e.Object({"time", "frame", "stick", "press", "drag", "release", "click", "wheel", "rows", "key",
                  "pad", "pointer"});
        Event ev;
        const bool timed = e["time"].Exists();
        // Equal means both members are there or neither is.
        if (timed == e["frame"].Exists()) {
            e.Fail("needs exactly one of \"time\" and \"frame\"");
        }
        // Without "frames" the first event chooses the unit for the whole script; later events can
        // only agree with it.
        if (i == 0 && !timed) {
            script.countsFrames = true;
        }
        // `timed` and `countsFrames` must be opposites, so equal values mean the wrong unit. With
        // "frames" present, a first event that has "time" fails here too.
        if (timed == script.countsFrames) {
            e.Fail(script.countsFrames ? "a script counted in frames (by \"frames\" or its first event) "
                                         "needs \"frame\", not \"time\""
                                       : "a script counted in seconds (by its first event) needs \"time\", "
                                         "not \"frame\"");
        }
        if (timed) {
            ev.time = e["time"].Float().value();
        } else {
            const JsonCursor f = e["frame"];
            ev.frame = f.Int().value();
            if (ev.frame < 0) {
                f.Fail("a frame index cannot be negative");
            }
            // An index equal to the count is allowed, because BeforeStep is called once more after
            // the last frame. With 3 frames, 0 to 3 pass and 4 is refused.
            if (!script.frames.empty() && ev.frame > static_cast<int>(script.frames.size())) {
                f.Fail("frame " + std::to_string(ev.frame) + " is past the end of the " +
                       std::to_string(script.frames.size()) + " frames");
            }
        }
        // Counts the members that name a kind. A second one overwrites what the first set in `ev`,
        // which does no harm because the count is then 2 and the event is refused below.
        int kinds = 0;
        for (const auto& [name, kind] : PointKinds) {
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
            ev.kind = Kind::Key;
            const std::string name = k.String().value();
            const auto* it = std::find_if(std::begin(KeyNames), std::end(KeyNames),
                                          [&](const auto& n) { return name == n.first; });
            // Fail has to leave the function here, since `it` points past the table and is read
            // next.
            if (it == std::end(KeyNames)) {
                k.Fail("unknown key \"" + name +
                       "\"; expected \"Escape\", \"Tab\", \"I\", \"M\" or \"Pause\"");
            }
            ev.key = it->second;
        }
        if (const JsonCursor pad = e["pad"]; pad.Exists()) {
            ++kinds;
            const std::string name = pad.String().value();
            const auto* it = std::find_if(std::begin(PadNames), std::end(PadNames),
                                          [&](const auto& n) { return name == n.first; });
            if (name == "A") {
                ev.kind = Kind::FocusPress;
            } else if (it != std::end(PadNames)) {
                ev.kind = Kind::FocusMove;
                ev.direction = it->second;
            } else {
                pad.Fail("unknown pad button \"" + name +
                         "\"; expected \"Up\", \"Down\", \"Left\", \"Right\" or \"A\"");
            }
        }
        // An event that named no kind also gets here, as the default Stick with a zero vector; the
        // count below refuses it.
        if (ev.kind == Kind::Stick) {
            ev.value = ClampedStick(ev.value);
        }
        if (kinds != 1) {
            e.Fail(
                "needs exactly one of \"stick\", \"press\", \"drag\", \"release\", \"click\", \"wheel\", "
                "\"key\", \"pad\"");
        }
        // Checked after the count, when `ev.kind` is known to come from the one member given.
        if (const JsonCursor rows = e["rows"]; ev.kind == Kind::Wheel) {
            if (!rows.Exists()) {
                e.Fail("a \"wheel\" needs \"rows\", the notches it turns");
            }
            ev.rows = rows.Float().value();
        } else if (rows.Exists()) {
            rows.Fail("\"rows\" belongs to a \"wheel\" event only");
        }
        // Accepted with any kind, though Apply uses it only for press, drag, release and click.
        // Left out it stays 0, which is why Text omits a 0.
        if (e["pointer"].Exists()) {
            ev.pointer = e["pointer"].Int().value();
        }
        script.events.push_back(ev);
    }
    // Only one of the two keys differs within a script: timed events all keep frame -1, counted
    // ones time 0. The sort is stable so that events of the same moment, such as a press and its
    // release, stay in file order.
    std::stable_sort(script.events.begin(), script.events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.time < b.time;
    });
    return script;
}

// Neither sorts nor checks. The events must already be in frame order, because playback stops at
// the first one that is not due and would hold back an earlier one behind it.
InputScript InputScript::Recorded(std::vector<float> frames, std::vector<Event> events) {
    InputScript script;
    script.countsFrames = true;
    script.frames = std::move(frames);
    script.events = std::move(events);
    return script;
}

std::string InputScript::Text() const {
    std::string out = "{\n";
    // Written even when there are no frames, so that the text still reads back as a script that
    // counts frames.
    if (countsFrames) {
        out += "  \"frames\": [";
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Ten lengths to a line: indices 10, 20 and so on start a new one.
            out += (i == 0 ? "" : i % 10 == 0 ? ",\n    " : ", ") + Number(frames[i]);
        }
        out += "],\n";
    }
    out += "  \"events\": [";
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        out += i == 0 ? "\n    {" : ",\n    {";
        out += countsFrames ? "\"frame\": " + std::to_string(e.frame) : "\"time\": " + Number(e.time);
        switch (e.kind) {
            case Kind::Key:
                for (const auto& [name, key] : KeyNames) {
                    if (key == e.key) {
                        out += std::string(", \"key\": \"") + name + "\"";
                    }
                }
                break;
            case Kind::FocusPress:
                out += ", \"pad\": \"A\"";
                break;
            case Kind::FocusMove:
                for (const auto& [name, direction] : PadNames) {
                    if (direction == e.direction) {
                        out += std::string(", \"pad\": \"") + name + "\"";
                    }
                }
                break;
            // Apart from the other point kinds because Parse demands "rows" with a wheel.
            case Kind::Wheel:
                out += ", \"wheel\": [" + Number(e.value.x) + ", " + Number(e.value.y) +
                       "], \"rows\": " + Number(e.rows);
                break;
            default:
                for (const auto& [name, kind] : PointKinds) {
                    if (kind == e.kind) {
                        out += std::string(", \"") + name + "\": [" + Number(e.value.x) + ", " +
                               Number(e.value.y) + "]";
                    }
                }
                if (e.pointer != 0) {
                    out += ", \"pointer\": " + std::to_string(e.pointer);
                }
                break;
        }
        out += "}";
    }
    out += events.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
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
    // The event goes over with the time or frame it has in this script; the recorder sets the
    // frame of its own run.
    if (recorder != nullptr) {
        recorder->Add(e);
    }
    switch (e.kind) {
        case Kind::Stick:
            // Needs a Joystick in the World by the time the first stick event is due.
            Codebase::Core::World::Require<Codebase::Player::Input::Joystick>().SetExternalInput(e.value);
            break;
        case Kind::Press:
            EventSystem::PointerDown(scene, e.pointer, e.value);
            break;
        case Kind::Drag:
            EventSystem::PointerMove(scene, e.pointer, e.value);
            break;
        case Kind::Release:
            EventSystem::PointerUp(scene, e.pointer, e.value);
            break;
        // Down and up at the same point in one call, with no step between them.
        case Kind::Click:
            EventSystem::PointerDown(scene, e.pointer, e.value);
            EventSystem::PointerUp(scene, e.pointer, e.value);
            break;
        case Kind::Key:
            EventSystem::KeyDown(scene, e.key);
            break;
        case Kind::FocusMove:
            Engine::UI::FocusRing::Move(scene, e.direction);
            break;
        case Kind::FocusPress:
            Engine::UI::FocusRing::Press(scene);
            break;
        case Kind::Wheel:
            EventSystem::Scroll(scene, e.value, e.rows);
            break;
    }
}

// The hook keeps the addresses of this script and the scene, so the script must not move or go
// away while the scene can still run it. Attach once only: a second hook would advance
// `hookFrames` twice a frame.
void InputScript::Attach(Engine::Scene::Scene& scene) {
    // Where a window run's loop sets the stick from the keys or the pad.
    scene.AddHook(Engine::Scene::Scene::Hook::BeforeUpdate, [this, &scene] {
        const int frame = hookFrames++;
        // Several sticks due together are applied in order and the last one stands. With a press
        // at frame 2 and sticks at frames 2 and 4, the run for frame 2 passes over the press, sets
        // the first stick and stops at the second.
        for (; next < events.size() && Due(events[next], frame, Engine::Scene::Time::unscaledTime); ++next) {
            if (events[next].kind == Kind::Stick) {
                Apply(scene, events[next]);
            }
        }
    });
}

// At or before, not equal: a time seldom falls exactly on a frame, so an event at 0.5 s comes due
// in the first frame whose clock has reached 0.5.
bool InputScript::Due(const Event& e, int frame, double unscaledTime) const {
    return countsFrames ? e.frame <= frame : e.time <= unscaledTime;
}

// Expects `frame` to grow from call to call; events of frames that were skipped are handed over at
// the next call.
void InputScript::BeforeStep(Engine::Scene::Scene& scene, int frame) {
    for (; nextBefore < events.size() && Due(events[nextBefore], frame, scene.UnscaledElapsedTime());
         ++nextBefore) {
        const Event& e = events[nextBefore];
        switch (e.kind) {
            // Left to the hook from Attach, but the cursor still has to move past it.
            case Kind::Stick:
                break;
            case Kind::Key:
            case Kind::FocusMove:
            case Kind::FocusPress:
                Apply(scene, e);
                break;
            // Apply runs, and records the event, only when the queue does, so the lambda holds its
            // own copy of the event. A key in the same frame is applied at once and so goes ahead
            // of a click listed before it.
            default:
                // A window's pointer events reach the UI through the scene's queue.
                scene.Post([this, &scene, e] { Apply(scene, e); });
                break;
        }
    }
}

}  // namespace App
