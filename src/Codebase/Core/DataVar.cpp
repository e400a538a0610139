/*
 * The parts of DataVar that do not depend on its value type: turning stored text into booleans and
 * string lists, writing lists as JSON, and wording the log lines. The parsers return nullopt for
 * text they cannot read and log nothing themselves; DataVar::LoadValue then calls the matching log
 * function and keeps its default. The log functions only report, so the store is left untouched.
 */
#include "Codebase/Core/DataVar.h"

#include <cctype>
#include <stdexcept>

#include "Engine/Scene/Log.h"
#include "Engine/Scene/TypeName.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/JsonCursor.h"
#include "Engine/Storage/JsonWriter.h"
#include "Engine/Text/Excerpt.h"

namespace Game::Core::detail {

std::optional<bool> ParseBoolWord(std::string_view text) {
    constexpr std::string_view spaces = " \t\n\r\f\v";
    const std::size_t begin = text.find_first_not_of(spaces);
    if (begin == std::string_view::npos) {
        return std::nullopt;
    }
    // Trims both ends: for " True\n" begin is 1 and the last kept index is 4, so the length is 4.
    // The search from the end cannot fail here, since a non-space character was found above.
    text = text.substr(begin, text.find_last_not_of(spaces) - begin + 1);
    const auto equalsIgnoringCase = [text](std::string_view word) {
        if (text.size() != word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            // The cast matters because std::tolower is undefined for negative char values. Only
            // the stored text is lowered, so the words compared against must be lower case.
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        return true;
    }
    if (equalsIgnoringCase("false")) {
        return false;
    }
    return std::nullopt;
}

// A list of a and b becomes {"Data":["a","b"]}. ParseStringList looks up the same "Data" key, so a
// change to one needs the other, and would make lists already stored unreadable.
std::string StringListText(const Wrapper<std::vector<std::string>>& wrapper) {
    Engine::Storage::JsonWriter json;
    json.BeginObject().Key("Data").BeginArray();
    for (const std::string& item : wrapper.Data) {
        json.String(item);
    }
    json.EndArray().EndObject();
    return json.Text();
}

// An empty array is a valid result and gives an empty list, unlike nullopt, which makes the caller
// keep its default.
std::optional<std::vector<std::string>> ParseStringList(std::string_view text) {
    using namespace Engine::Storage;
    try {
        const auto root = Json::Parse(text, "list");
        JsonProblems problems("list", JsonProblems::Mode::Throw, WrittenJson);
        // The cursor is handed the address of root, so root has to stay alive while the list is
        // read.
        const JsonCursor list(&root, "", problems);
        list.Object();
        if (!list["Data"].Exists()) {
            return std::nullopt;
        }
        std::vector<std::string> out;
        const auto items = list["Data"].Array().value();
        for (const JsonCursor& item : items) {
            out.push_back(item.String().value());
        }
        return out;
    } catch (const std::runtime_error&) {
        // One bad item discards the whole list, including the items already collected, so a caller
        // never gets a partial one.
        return std::nullopt;
    }
}

void LogUnreadable(const std::string& key, const std::string& text, const char* expected) {
    Engine::Scene::Log::Error("DataVar \"" + key + "\": the stored text " +
                              Engine::Text::Excerpt::Quoted(text) + " is not " + expected +
                              "; keeping the default");
}

namespace {
// The phrases carry their own article because LogWrongKind puts them straight into its sentence,
// as in "holds an int entry, not a string one".
const char* KindName(Engine::Storage::KeyValueStore::Kind kind) {
    using Kind = Engine::Storage::KeyValueStore::Kind;
    switch (kind) {
        case Kind::Int:
            return "an int";
        case Kind::Float:
            return "a float";
        case Kind::String:
            return "a string";
        case Kind::Unreadable:
            break;
    }
    return "an unreadable";
}
}  // namespace

void LogWrongKind(const std::string& key, Engine::Storage::KeyValueStore::Kind stored,
                  Engine::Storage::KeyValueStore::Kind expected) {
    Engine::Scene::Log::Error("DataVar \"" + key + "\": the store holds " + KindName(stored) +
                              " entry, not " + KindName(expected) + " one; keeping the default");
}

void LogNotFinite(const std::string& key, float stored) {
    Engine::Scene::Log::Error("DataVar \"" + key + "\": the stored float " + TextForm(stored) +
                              " is not a finite number; keeping the default");
}

void LogUnsupported(const std::string& typeName) {
    Engine::Scene::Log::Error("Unsupported type: " + typeName);
}

// Called when a flush throws: the assignment has already reached the cell, so the game goes on
// with the new value.
void LogUnwritten(const std::string& key, const char* reason) {
    Engine::Scene::Log::Error("DataVar: \"" + key +
                              "\" is kept in memory and written at the next flush: " + reason);
}

std::string TypeName(const std::type_info& type) {
    // The standard library's own spelling of std::string is long and says nothing more.
    if (type == typeid(std::vector<std::string>)) {
        return "std::vector<std::string>";
    }
    return Engine::Scene::FullTypeName(type);
}

}  // namespace Game::Core::detail
