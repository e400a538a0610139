#pragma once
// Where the problems of one JSON document go, and how its values are judged. A collecting list keeps
// every problem, one line each, so one pass over an authored file finds them all; a throwing one
// stops at the first, for readers that give up on a broken text (a saved record, a settings file).
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Storage {

// How a document's values are judged and named in messages.
struct JsonRules {
    // Numbers as the game's own writer makes them: integers as integer tokens within 32 bits, and
    // the quoted "NaN", "Infinity" and "-Infinity" for what JSON cannot hold. Otherwise numbers are
    // authored: a whole number may be written 3.0, and a float must be finite.
    bool WrittenNumbers = false;
    // Messages name a member by its own name ("Level"), for records whose caller says which one it
    // is; otherwise by its JSON-pointer path from the document's root ("/items/0/key").
    bool MemberNames = false;
    // Offending values are quoted up to this many characters.
    std::size_t ShownLength = 40;
    // When above 0, the bound of every float and vector component read (authored coordinates,
    // sizes, lengths and times); a float is always bounded by the largest finite float.
    double FloatLimit = 0.0;
};

// The rules of the texts the game writes itself (the saved game, scripted input).
inline constexpr JsonRules WrittenJson{true, false, 60};

class JsonProblems {
public:
    enum class Mode { Collect, Throw };

    explicit JsonProblems(std::string file, Mode mode = Mode::Collect, JsonRules rules = {})
        : file_(std::move(file)), mode_(mode), rules_(rules) {}

    // One line: "<file>: <path>: <message>", leaving out an empty file or path. Kept, in the order
    // found, or thrown as std::runtime_error holding the line.
    void Add(std::string_view path, std::string_view message);
    // "<file>:<line>:<column>: not valid JSON: <reason>", for a text that does not parse.
    void AddSyntaxError(std::size_t line, std::size_t column, std::string_view reason);
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Empty() const { return lines_.empty(); }
    const std::string& File() const { return file_; }
    const JsonRules& Rules() const { return rules_; }

private:
    void Report(std::string line);

    std::string file_;
    Mode mode_;
    JsonRules rules_;
    std::vector<std::string> lines_;
};

}  // namespace Engine::Storage
