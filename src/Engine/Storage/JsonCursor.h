#pragma once
// A position in a parsed JSON document: the value there (or none, when the member is absent), its
// path, and the problem list every read reports to. A missing or mistyped value is reported once,
// as "<file>: <path>: <what is wrong>", and reads as nothing; whether that stops the reading (a
// throwing list) or lets one pass find every problem (a collecting one) is the list's choice.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Scene/Math.h"
#include "Engine/Storage/JsonProblems.h"

namespace Engine::Storage {

class JsonCursor {
public:
    using Json = nlohmann::ordered_json;

    // `problems` must outlive the cursor and every cursor made from it.
    JsonCursor(const Json* value, std::string path, JsonProblems& problems);

    // A member or element that is absent reads as not present; so does an explicit null.
    bool Present() const { return value_ != nullptr && !value_->is_null(); }
    // Whether the member is there at all, null included.
    bool Exists() const { return value_ != nullptr; }
    const std::string& Path() const { return path_; }
    const Json* Value() const { return value_; }
    JsonProblems& Problems() const { return *problems_; }
    // The same position under another name, for messages ("the record").
    JsonCursor Named(std::string path) const { return JsonCursor(value_, std::move(path), *problems_); }

    // Reports a problem at this position.
    void Fail(std::string_view message) const;
    // Reports `message` here when `ok` is false; returns `ok`.
    bool Check(bool ok, std::string_view message) const;

    // The member `name` (absent when this is not an object or lacks it).
    JsonCursor operator[](std::string_view name) const;

    // Required containers: report when absent or of another kind. Object() also reports every
    // member not in `known` (members whose name starts with '_' are comments and always allowed).
    bool Object(std::initializer_list<std::string_view> known) const;
    // An object whose members are not checked against a list.
    bool Object() const;
    std::optional<std::vector<JsonCursor>> Array() const;
    // The members of an object, in file order.
    std::optional<std::vector<std::pair<std::string, JsonCursor>>> Members() const;
    // Optional forms: absent reads as empty, without a report.
    std::vector<JsonCursor> ArrayOrEmpty() const;

    // Required scalars: report when absent or of another kind, and read as nothing.
    std::optional<double> Number() const;
    std::optional<float> Float() const;
    std::optional<std::int32_t> Int() const;
    std::optional<bool> Bool() const;
    std::optional<std::string> String() const;
    // A string, or nothing for null (and when reported).
    std::optional<std::string> StringOrNull() const;
    std::optional<Engine::Scene::Vector2> Vector2() const;
    std::optional<Engine::Scene::Vector3> Vector3() const;
    // [r, g, b, a], each 0..1.
    std::optional<Engine::Scene::Vector4> Color() const;

    // Optional scalars: absent (or null) reads as `fallback`; a value of another kind is reported
    // and also reads as `fallback`.
    float FloatOr(float fallback) const;
    std::int32_t IntOr(std::int32_t fallback) const;
    bool BoolOr(bool fallback) const;
    Engine::Scene::Vector3 Vector3Or(Engine::Scene::Vector3 fallback) const;
    Engine::Scene::Vector4 ColorOr(Engine::Scene::Vector4 fallback) const;

    // A member name of an enumeration whose members run 0..count-1 and are named by `name`.
    // `kind` names the enumeration in messages ("a stat type").
    template <class E, class NameFn>
    std::optional<E> Enum(int count, NameFn name, std::string_view kind) const {
        const auto text = String();
        if (!text) {
            return std::nullopt;
        }
        std::string all;
        for (int i = 0; i < count; ++i) {
            const std::string member = name(static_cast<E>(i));
            if (member == *text) {
                return static_cast<E>(i);
            }
            all += (i == 0 ? "" : ", ") + member;
        }
        Fail("'" + *text + "' is not " + std::string(kind) + " (one of " + all + ")");
        return std::nullopt;
    }

    // A JSON-pointer path with `name` appended (escaped as JSON pointers require).
    static std::string Append(const std::string& path, std::string_view name);

private:
    // Reports "required member is missing" (or the kind mismatch) and returns false when this
    // position does not hold a value of `kind`.
    bool Expect(bool (*is)(const Json&), std::string_view kind) const;
    std::optional<std::vector<float>> Floats(std::size_t count, std::string_view kind) const;
    JsonCursor Child(const Json* value, std::string_view name) const;
    std::string Shown() const;

    const Json* value_;
    std::string path_;
    JsonProblems* problems_;
};

}  // namespace Engine::Storage
