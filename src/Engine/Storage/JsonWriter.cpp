/*
 * Appends JSON to one string and checks the order of calls with a stack of open containers and
 * three flags. A value is written between BeforeValue, which refuses it or adds a comma, and
 * AfterValue, which notes that a comma is due and whether the text is finished. Inside an object
 * Key() takes over the comma and sets a flag that the next value clears.
 */
#include "Engine/Storage/JsonWriter.h"

#include <charconv>
#include <stdexcept>

#include "Engine/Storage/Json.h"

namespace Engine::Storage {

void JsonWriter::Clear() {
    text_.clear();
    scopes_.clear();
    needComma_ = false;
    keyPending_ = false;
    done_ = false;
}

void JsonWriter::BeforeValue(const char* what) {
    if (done_) {
        throw std::logic_error(std::string("JsonWriter: ") + what +
                               " after the text is complete; use a new writer for another text");
    }
    if (!scopes_.empty() && scopes_.back() == Scope::Object) {
        if (!keyPending_) {
            throw std::logic_error(std::string("JsonWriter: ") + what +
                                   " inside an object needs a Key() first");
        }
        // No comma here: Key() has already written the one in front of the name, and another would
        // land between the colon and the value.
        keyPending_ = false;
        return;
    }
    // Only array elements get a comma here. At the top level a second value has already been
    // refused by the done_ test.
    if (needComma_) {
        text_ += ',';
    }
}

void JsonWriter::AfterValue() {
    // One flag serves every depth, because a closed container is itself a value of its parent. In
    // [[1],2] the inner '[' clears the flag, 1 and then ']' set it, and so 2 gets its comma.
    needComma_ = true;
    done_ = scopes_.empty();
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue("BeginObject()");
    text_ += '{';
    scopes_.push_back(Scope::Object);
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    if (scopes_.empty() || scopes_.back() != Scope::Object) {
        throw std::logic_error(
            "JsonWriter: EndObject() without an open object; close an array with EndArray()");
    }
    // Without this test the text could end in {"a":} with no value.
    if (keyPending_) {
        throw std::logic_error("JsonWriter: EndObject() right after Key(); write the member's value first");
    }
    text_ += '}';
    scopes_.pop_back();
    AfterValue();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue("BeginArray()");
    text_ += '[';
    scopes_.push_back(Scope::Array);
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    if (scopes_.empty() || scopes_.back() != Scope::Array) {
        throw std::logic_error(
            "JsonWriter: EndArray() without an open array; close an object with EndObject()");
    }
    // No pending key is possible here: Key() works only inside an object, and opening an array as
    // a member's value uses the key up.
    text_ += ']';
    scopes_.pop_back();
    AfterValue();
    return *this;
}

// Keeping the names within one object distinct is up to the caller.
JsonWriter& JsonWriter::Key(std::string_view name) {
    if (scopes_.empty() || scopes_.back() != Scope::Object) {
        throw std::logic_error("JsonWriter: Key(\"" + std::string(name) +
                               "\") outside an object; call BeginObject() first");
    }
    if (keyPending_) {
        throw std::logic_error("JsonWriter: Key(\"" + std::string(name) +
                               "\") right after another Key(); write the previous member's value first");
    }
    if (needComma_) {
        text_ += ',';
    }
    Json::AppendQuoted(text_, name);
    text_ += ':';
    keyPending_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    BeforeValue("String()");
    Json::AppendQuoted(text_, text);
    AfterValue();
    return *this;
}

JsonWriter& JsonWriter::OptionalString(const std::optional<std::string>& text) {
    return text ? String(*text) : Null();
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
    BeforeValue("Int()");
    // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no terminator,
    // so the text is appended by its end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
    AfterValue();
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue("Bool()");
    text_ += value ? "true" : "false";
    AfterValue();
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue("Null()");
    text_ += "null";
    AfterValue();
    return *this;
}

JsonWriter& JsonWriter::Double(double value) {
    BeforeValue("Double()");
    Json::AppendDoubleText(text_, value);
    AfterValue();
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    BeforeValue("Float()");
    Json::AppendFloatText(text_, value);
    AfterValue();
    return *this;
}

// The reference is to the writer's own buffer, so copy the text if it is needed after Clear() or
// after the writer is gone.
const std::string& JsonWriter::Text() const {
    if (!done_) {
        throw std::logic_error(text_.empty()
                                   ? "JsonWriter: Text() before anything was written"
                                   : "JsonWriter: Text() while a container is still open; close it with "
                                     "EndObject() or EndArray()");
    }
    return text_;
}

}  // namespace Engine::Storage
