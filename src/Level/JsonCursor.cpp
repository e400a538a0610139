/*
 * Reads a JSON tree through cursors that pair a value with its path, and records what is wrong in
 * a shared Problems list instead of stopping at the first mistake. operator[], Array and Members
 * step down to child cursors; the typed readers check the kind through Expect and return nullopt
 * once a problem is recorded. A missing member is a cursor with a null value, which becomes a
 * problem only when a reader requires it. The readers ending in Or, and ArrayOrEmpty, let it be
 * absent.
 */
#include "Level/JsonCursor.h"

#include <cmath>

namespace Level {
namespace {

// The value as the message quotes it, cut short when long.
std::string Shown(const JsonCursor::Json& value) {
    std::string text = value.dump();
    constexpr std::size_t limit = 40;
    if (text.size() > limit) {
        text = text.substr(0, limit) + "...";
    }
    return text;
}

bool IsNumber(const JsonCursor::Json& j) {
    return j.is_number();
}
bool IsBool(const JsonCursor::Json& j) {
    return j.is_boolean();
}
bool IsString(const JsonCursor::Json& j) {
    return j.is_string();
}
bool IsObject(const JsonCursor::Json& j) {
    return j.is_object();
}
bool IsArray(const JsonCursor::Json& j) {
    return j.is_array();
}

}  // namespace

// Only pointers to the value and the problem list are kept, so both must outlive the cursor and
// the children made from it.
JsonCursor::JsonCursor(const Json* value, std::string path, Problems& problems)
    : value_(value), path_(std::move(path)), problems_(&problems) {}

void JsonCursor::Fail(std::string_view message) const {
    problems_->Add(path_, message);
}

// Hands `ok` back, so a caller can record the problem and branch on it in one expression.
bool JsonCursor::Check(bool ok, std::string_view message) const {
    if (!ok) {
        Fail(message);
    }
    return ok;
}

// Escapes as JSON Pointer does, so a slash inside a name is not taken for a step: "a/b" under "/x"
// gives "/x/a~1b". The tilde is escaped too, or a name holding "~1" would read as a slash.
std::string JsonCursor::Append(const std::string& path, std::string_view name) {
    std::string out = path + "/";
    for (const char c : name) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Records nothing itself. A missing name, or a parent that is missing or not an object, gives a
// null cursor that still carries the full path, so lookups can be chained and a later required
// read reports the exact place.
JsonCursor JsonCursor::operator[](std::string_view name) const {
    const Json* child = nullptr;
    if (value_ != nullptr && value_->is_object()) {
        const auto it = value_->find(name);
        if (it != value_->end()) {
            child = &*it;
        }
    }
    return JsonCursor(child, Append(path_, name), *problems_);
}

// The null test has to come first, because `is` and Shown both dereference the value.
bool JsonCursor::Expect(bool (*is)(const Json&), std::string_view kind) const {
    if (value_ == nullptr) {
        Fail("required member is missing");
        return false;
    }
    if (!is(*value_)) {
        Fail("expected " + std::string(kind) + ", got " + Shown(*value_));
        return false;
    }
    return true;
}

// True means the value is an object, not that its members are all known: an unknown one is
// recorded and reading goes on, so one pass can report several mistakes.
bool JsonCursor::Object(std::initializer_list<std::string_view> known) const {
    if (!Expect(IsObject, "an object")) {
        return false;
    }
    for (const auto& [name, child] : value_->items()) {
        // Names with a leading underscore are left out of the check, and Members skips them too.
        if (name.starts_with('_')) {
            continue;
        }
        bool found = false;
        for (const std::string_view k : known) {
            found = found || k == name;
        }
        if (!found) {
            std::string list;
            for (const std::string_view k : known) {
                list += (list.empty() ? "" : ", ") + std::string(k);
            }
            // Filed under the member's own path rather than the object's, so it points at the
            // stray name.
            problems_->Add(Append(path_, name), "unknown member (known here: " + list + ")");
        }
    }
    return true;
}

std::optional<std::vector<JsonCursor>> JsonCursor::Array() const {
    if (!Expect(IsArray, "an array")) {
        return std::nullopt;
    }
    std::vector<JsonCursor> out;
    out.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) {
        // Elements are named by their index from 0: the third one of "/items" has the path
        // "/items/2".
        out.emplace_back(&(*value_)[i], Append(path_, std::to_string(i)), *problems_);
    }
    return out;
}

// Absent gives an empty list in silence; present but not an array gives an empty list and a
// recorded problem.
std::vector<JsonCursor> JsonCursor::ArrayOrEmpty() const {
    if (!Present()) {
        return {};
    }
    return Array().value_or(std::vector<JsonCursor>{});
}

std::optional<std::vector<std::pair<std::string, JsonCursor>>> JsonCursor::Members() const {
    if (!Expect(IsObject, "an object")) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, JsonCursor>> out;
    for (const auto& [name, child] : value_->items()) {
        if (name.starts_with('_')) {
            continue;
        }
        // `child` refers to the element inside the document, not to a copy, so its address stays
        // good after the loop.
        out.emplace_back(name, JsonCursor(&child, Append(path_, name), *problems_));
    }
    return out;
}

std::optional<double> JsonCursor::Number() const {
    if (!Expect(IsNumber, "a number")) {
        return std::nullopt;
    }
    return value_->get<double>();
}

std::optional<float> JsonCursor::Float() const {
    const auto d = Number();
    if (!d) {
        return std::nullopt;
    }
    // A finite double can still overflow a float: 1e39 is refused here, while 0.1 is merely
    // rounded.
    if (!std::isfinite(static_cast<float>(*d))) {
        Fail("the number " + Shown(*value_) + " is too large");
        return std::nullopt;
    }
    return static_cast<float>(*d);
}

std::optional<std::int32_t> JsonCursor::Int() const {
    const auto d = Number();
    if (!d) {
        return std::nullopt;
    }
    // The test is on the value, not on how it is written, so 3.0 passes as 3 and 3.5 fails. The
    // range has to be checked before the cast, which is undefined for a double that does not fit.
    if (*d != std::floor(*d) || *d < -2147483648.0 || *d > 2147483647.0) {
        Fail("expected a whole number, got " + Shown(*value_));
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*d);
}

std::optional<bool> JsonCursor::Bool() const {
    if (!Expect(IsBool, "true or false")) {
        return std::nullopt;
    }
    return value_->get<bool>();
}

std::optional<std::string> JsonCursor::String() const {
    if (!Expect(IsString, "a string")) {
        return std::nullopt;
    }
    return value_->get<std::string>();
}

// All or nothing: a wrong length or one bad element discards the whole tuple with a single
// problem. `kind` describes the full shape, so the message reads the same whether the value is no
// array or an array of the wrong make-up.
std::optional<std::vector<float>> JsonCursor::Floats(std::size_t count, std::string_view kind) const {
    auto isTuple = [](const Json& j) { return j.is_array(); };
    if (!Expect(isTuple, kind)) {
        return std::nullopt;
    }
    // A wrong length stops the loop before it starts, which keeps the index below in range.
    bool ok = value_->size() == count;
    std::vector<float> out;
    for (std::size_t i = 0; ok && i < count; ++i) {
        const Json& e = (*value_)[i];
        ok = e.is_number() && std::isfinite(static_cast<float>(e.get<double>()));
        if (ok) {
            out.push_back(static_cast<float>(e.get<double>()));
        }
    }
    if (!ok) {
        Fail("expected " + std::string(kind) + ", got " + Shown(*value_));
        return std::nullopt;
    }
    return out;
}

std::optional<Engine::Scene::Vector2> JsonCursor::Vector2() const {
    const auto f = Floats(2, "[x, z], two numbers");
    if (!f) {
        return std::nullopt;
    }
    // The number the message calls z goes into the vector's second component.
    return Engine::Scene::Vector2((*f)[0], (*f)[1]);
}

std::optional<Engine::Scene::Vector3> JsonCursor::Vector3() const {
    const auto f = Floats(3, "[x, y, z], three numbers");
    if (!f) {
        return std::nullopt;
    }
    return Engine::Scene::Vector3((*f)[0], (*f)[1], (*f)[2]);
}

std::optional<Engine::Scene::Vector4> JsonCursor::Color() const {
    constexpr std::string_view kind = "a colour [r, g, b, a], four numbers from 0 to 1";
    const auto f = Floats(4, kind);
    if (!f) {
        return std::nullopt;
    }
    for (const float c : *f) {
        // Both ends are allowed. The first component out of range ends the check, so a colour
        // yields one problem at most.
        if (c < 0.0f || c > 1.0f) {
            Fail("expected " + std::string(kind) + ", got " + Shown(*value_));
            return std::nullopt;
        }
    }
    return Engine::Scene::Vector4((*f)[0], (*f)[1], (*f)[2], (*f)[3]);
}

// The fallback serves two cases: an absent value, with nothing recorded, and a present but wrong
// one, whose problem Float has already recorded. The other Or readers below work the same way.
float JsonCursor::FloatOr(float fallback) const {
    return Present() ? Float().value_or(fallback) : fallback;
}

std::int32_t JsonCursor::IntOr(std::int32_t fallback) const {
    return Present() ? Int().value_or(fallback) : fallback;
}

bool JsonCursor::BoolOr(bool fallback) const {
    return Present() ? Bool().value_or(fallback) : fallback;
}

Engine::Scene::Vector3 JsonCursor::Vector3Or(Engine::Scene::Vector3 fallback) const {
    return Present() ? Vector3().value_or(fallback) : fallback;
}

Engine::Scene::Vector4 JsonCursor::ColorOr(Engine::Scene::Vector4 fallback) const {
    return Present() ? Color().value_or(fallback) : fallback;
}

}  // namespace Level
