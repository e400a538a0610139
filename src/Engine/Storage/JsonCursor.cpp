/*
 * Walks a parsed JSON tree and turns its values into checked C++ values. A cursor points into the
 * tree without copying it and shares its problem list with its children, so tree and list must
 * both outlive them. Reads test the kind through Expect, then any range, and report a mismatch
 * through Fail before returning nothing. Fail throws or returns as the list's mode says, so the
 * code after it must still be right for a collecting list. The list's rules also decide how
 * numbers are judged and how paths are spelled.
 */
#include "Engine/Storage/JsonCursor.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine::Storage {
namespace {

// These tests are plain functions because Expect takes a function pointer. This one accepts
// integer and floating-point tokens alike.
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

// The words the game's writer puts where JSON has no number.
std::optional<double> NumberWord(const JsonCursor::Json& value) {
    // The match is exact: "nan" or "inf" yields nothing here, and Number() then reports it as a
    // string where a number was expected.
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") {
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (text == "Infinity") {
            return std::numeric_limits<double>::infinity();
        }
        if (text == "-Infinity") {
            return -std::numeric_limits<double>::infinity();
        }
    }
    return std::nullopt;
}

// The bound a finite float read under `rules` must keep to.
double FloatBound(const JsonRules& rules) {
    return rules.FloatLimit > 0.0 ? rules.FloatLimit : std::numeric_limits<float>::max();
}

// Whether `d` converts to a float within the bound (a conversion out of range is undefined).
bool Fits(double d, const JsonRules& rules) {
    // The comparison is false for NaN, so NaN never fits. With no FloatLimit, 1e39 fails because
    // the largest float is about 3.4e38.
    return std::abs(d) <= FloatBound(rules);
}

std::string BoundText(const JsonRules& rules) {
    // %g keeps six significant digits, so a limit of 5000 shows as 5000 and one of 1000000 as
    // 1e+06.
    char text[32];
    std::snprintf(text, sizeof text, "%g", FloatBound(rules));
    return text;
}

}  // namespace

JsonCursor::JsonCursor(const Json* value, std::string path, JsonProblems& problems)
    : value_(value), path_(std::move(path)), problems_(&problems) {}

// Needs a value: callers reach this only after the null pointer has been ruled out. With a
// ShownLength of 40, a 50-byte dump becomes its first 40 bytes and "...".
std::string JsonCursor::Shown() const {
    std::string text = value_->dump();
    const std::size_t limit = problems_->Rules().ShownLength;
    if (text.size() > limit) {
        text = text.substr(0, limit) + "...";
    }
    return text;
}

void JsonCursor::Fail(std::string_view message) const {
    problems_->Add(path_, message);
}

bool JsonCursor::Check(bool ok, std::string_view message) const {
    if (!ok) {
        Fail(message);
    }
    return ok;
}

std::string JsonCursor::Append(const std::string& path, std::string_view name) {
    std::string out = path + "/";
    // Each character is escaped once, in a single pass, so the '~' that an escape brings in is not
    // escaped again: "/items" with "a/b~c" gives "/items/a~1b~0c".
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

// Under MemberNames the parent's path is dropped and the name stays unescaped, so "Level" inside
// "/items/0" is just "Level"; otherwise it is "/items/0/Level".
JsonCursor JsonCursor::Child(const Json* value, std::string_view name) const {
    return JsonCursor(value, problems_->Rules().MemberNames ? std::string(name) : Append(path_, name),
                      *problems_);
}

JsonCursor JsonCursor::operator[](std::string_view name) const {
    // Absence is not reported here, since the member may be optional. The absent cursor still
    // carries its path, so a later required read can name it, and lookups can be chained through
    // it: ["a"]["b"] without an "a" ends absent at "/a/b".
    const Json* child = nullptr;
    if (value_ != nullptr && value_->is_object()) {
        const auto it = value_->find(name);
        if (it != value_->end()) {
            child = &*it;
        }
    }
    return Child(child, name);
}

bool JsonCursor::Expect(bool (*is)(const Json&), std::string_view kind) const {
    // This test must come first, because the kind test dereferences the pointer. An explicit null
    // does get past it and is reported as a mismatch, "got null", not as missing.
    if (value_ == nullptr) {
        Fail("required member is missing");
        return false;
    }
    if (!is(*value_)) {
        Fail("expected " + std::string(kind) + ", got " + Shown());
        return false;
    }
    return true;
}

bool JsonCursor::Object() const {
    return Expect(IsObject, "an object");
}

bool JsonCursor::Object(std::initializer_list<std::string_view> known) const {
    if (!Object()) {
        return false;
    }
    for (const auto& [name, child] : value_->items()) {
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
            // Reported at the unknown member's own path, not at the object's, so the message leads
            // straight to it.
            Child(&child, name).Fail("unknown member (known here: " + list + ")");
        }
    }
    // Unknown members do not make the result false. With a collecting list the caller goes on to
    // read the known ones.
    return true;
}

// An empty array gives an empty vector, while nothing at all means that a problem was reported. A
// null element gets a cursor too, one that exists but is not present.
std::optional<std::vector<JsonCursor>> JsonCursor::Array() const {
    if (!Expect(IsArray, "an array")) {
        return std::nullopt;
    }
    std::vector<JsonCursor> out;
    out.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) {
        out.push_back(Child(&(*value_)[i], std::to_string(i)));
    }
    return out;
}

std::vector<JsonCursor> JsonCursor::ArrayOrEmpty() const {
    if (!Present()) {
        return {};
    }
    // A value of another kind is reported by Array() and then reads as empty, so the caller sees
    // the same result as for an absent one.
    return Array().value_or(std::vector<JsonCursor>{});
}

std::optional<std::vector<std::pair<std::string, JsonCursor>>> JsonCursor::Members() const {
    if (!Object()) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, JsonCursor>> out;
    for (const auto& [name, child] : value_->items()) {
        if (name.starts_with('_')) {
            continue;
        }
        // The name is returned as written in the document, while the cursor's path holds it
        // escaped. The child refers to the tree's own element, so its address stays good after the
        // loop.
        out.emplace_back(name, Child(&child, name));
    }
    return out;
}

std::optional<double> JsonCursor::Number() const {
    // The words are tried before the kind check, which would refuse them as strings. Without
    // WrittenNumbers they get that refusal.
    if (value_ != nullptr && problems_->Rules().WrittenNumbers) {
        if (const auto word = NumberWord(*value_)) {
            return word;
        }
    }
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
    const JsonRules& rules = problems_->Rules();
    // The writer's "NaN" and "Infinity" words are the only non-finite numbers there are.
    if ((!rules.WrittenNumbers || std::isfinite(*d)) && !Fits(*d, rules)) {
        // The range is tested on the double, before the conversion. Under written rules NaN and
        // the infinities skip the test and convert to their float counterparts.
        Fail(rules.FloatLimit > 0.0
                 ? "the number " + Shown() + " is outside -" + BoundText(rules) + ".." + BoundText(rules)
                 : "the number " + Shown() + " is too large");
        return std::nullopt;
    }
    return static_cast<float>(*d);
}

std::optional<std::int32_t> JsonCursor::Int() const {
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    if (problems_->Rules().WrittenNumbers) {
        // The writer puts integers as integer tokens; 3.0 is a float's text, not an integer's.
        auto isInteger = [](const Json& j) {
            // Unsigned tokens are compared as unsigned. Read as a signed 64-bit value,
            // 18446744073709551615 would turn into -1 and pass the range check.
            if (j.is_number_unsigned()) {
                return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(high);
            }
            return j.is_number_integer() && j.get<std::int64_t>() >= low && j.get<std::int64_t>() <= high;
        };
        // The lambda captures nothing, as both bounds are compile-time constants, so it converts
        // to the function pointer Expect takes.
        if (!Expect(isInteger, "a 32-bit integer")) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value_->get<std::int64_t>());
    }
    const auto d = Number();
    if (!d) {
        return std::nullopt;
    }
    // 3.0 and 3e0 pass and 3.5 does not. 2147483648 is whole but above the range, and gets the
    // same message. The range test must precede the cast, which is undefined for a value that does
    // not fit.
    if (*d != std::floor(*d) || *d < low || *d > high) {
        Fail("expected a whole number, got " + Shown());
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

std::optional<std::string> JsonCursor::StringOrNull() const {
    // Null gives nothing without a report, whereas an absent member falls through to Expect and is
    // reported as missing.
    if (value_ != nullptr && value_->is_null()) {
        return std::nullopt;
    }
    if (!Expect(IsString, "a string or null")) {
        return std::nullopt;
    }
    return value_->get<std::string>();
}

std::optional<std::vector<float>> JsonCursor::Floats(std::size_t count, std::string_view kind) const {
    if (!Expect(IsArray, kind)) {
        return std::nullopt;
    }
    // A wrong length skips the loop and is reported below as a mismatch of the whole array.
    bool ok = value_->size() == count;
    bool inBounds = true;
    std::vector<float> out;
    for (std::size_t i = 0; ok && i < count; ++i) {
        const Json& e = (*value_)[i];
        ok = e.is_number();
        // The order matters: get<double>() runs only once the element is known to be a number. The
        // quoted words are strings, so a vector refuses them even under written rules.
        inBounds = inBounds && ok && Fits(e.get<double>(), problems_->Rules());
        if (ok && inBounds) {
            out.push_back(static_cast<float>(e.get<double>()));
        }
    }
    // A wrong kind outranks a wrong range. For two numbers, [1e39, "a"] first clears inBounds, but
    // the loop goes on, finds the string and reports the mismatch.
    if (!ok) {
        Fail("expected " + std::string(kind) + ", got " + Shown());
        return std::nullopt;
    }
    if (!inBounds) {
        Fail("every number must be within -" + BoundText(problems_->Rules()) + ".." +
             BoundText(problems_->Rules()) + ", got " + Shown());
        return std::nullopt;
    }
    return out;
}

std::optional<Engine::Scene::Vector2> JsonCursor::Vector2() const {
    const auto f = Floats(2, "[x, z], two numbers");
    if (!f) {
        return std::nullopt;
    }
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
        // Tested after the conversion to float, so 1.0000000001 has already rounded to 1 and
        // passes.
        if (c < 0.0f || c > 1.0f) {
            Fail("expected " + std::string(kind) + ", got " + Shown());
            return std::nullopt;
        }
    }
    return Engine::Scene::Vector4((*f)[0], (*f)[1], (*f)[2], (*f)[3]);
}

float JsonCursor::FloatOr(float fallback) const {
    // Presence is tested first because Float() would report an absent value. The other fallback
    // reads below work the same way.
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

}  // namespace Engine::Storage
