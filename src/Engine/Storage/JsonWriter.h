#pragma once
// Writes compact JSON text member by member, in the order the calls come, so a record's members
// appear in its declared order. Misuse (a value with no key inside an object, a key inside an
// array, unbalanced ends) throws std::logic_error saying what to call instead. A writer kept and
// cleared between texts reuses its buffers: once they have grown, writing allocates nothing.
//
//     JsonWriter w;
//     w.BeginObject().Key("Key").String("sword").Key("Level").Int(2).EndObject();
//     w.Text();  // {"Key":"sword","Level":2}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Storage {

class JsonWriter {
public:
    // Starts a new text, keeping the buffers of the last one.
    void Clear();

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next member; only inside an object, and followed by exactly one value.
    JsonWriter& Key(std::string_view name);

    JsonWriter& String(std::string_view text);
    // A string, or null when there is none.
    JsonWriter& OptionalString(const std::optional<std::string>& text);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // Number text as Json::DoubleText and Json::FloatText give it.
    JsonWriter& Double(double value);
    JsonWriter& Float(float value);

    // True once one whole value has been written and every container is closed.
    bool Complete() const { return done_; }
    // The text written; throws std::logic_error while it is not complete.
    const std::string& Text() const;

private:
    enum class Scope { Object, Array };
    // Checks that a value may come now and writes the separator in front of it.
    void BeforeValue(const char* what);
    void AfterValue();

    std::string text_;
    std::vector<Scope> scopes_;
    bool needComma_ = false;
    bool keyPending_ = false;
    bool done_ = false;
};

}  // namespace Engine::Storage
