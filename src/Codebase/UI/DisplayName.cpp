/*
 * Turns a scene object into a name fit for reading. Of prefers the text of a DisplayName component
 * on the object and otherwise passes the object's name through Words, which inserts spaces but
 * leaves the letters' case alone.
 */
#include "Codebase/UI/DisplayName.h"

#include <cctype>

#include "Engine/Scene/GameObject.h"

namespace Codebase::UI {

std::string DisplayName::Of(const Engine::Scene::GameObject& obj) {
    if (const auto* authored = obj.GetComponent<DisplayName>();
        authored != nullptr && !authored->text.empty()) {
        return authored->text;
    }
    return Words(obj.Name());
}

std::string DisplayName::Words(std::string_view name) {
    std::string out;
    // The cast matters: the cctype functions are undefined for negative char values.
    const auto kind = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isupper(u) ? 'U' : std::islower(u) ? 'l' : std::isdigit(u) ? 'd' : ' ';
    };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i] == '_' || name[i] == '-' ? ' ' : name[i];
        // A non-empty `out` means i is at least 1, so name[i - 1] exists.
        if (!out.empty() && c != ' ' && out.back() != ' ') {
            const char before = kind(name[i - 1]);
            const char here = kind(c);
            // A new word at a capital after a small letter or digit, and at a digit after letters.
            const bool startsWord = (here == 'U' && (before == 'l' || before == 'd')) ||
                                    (here == 'd' && (before == 'l' || before == 'U'));
            if (startsWord) {
                out += ' ';
            }
        }
        // Drops leading and repeated separators: "__north--gate_" becomes "north gate " here, and
        // the loop below trims the end.
        if (c != ' ' || (!out.empty() && out.back() != ' ')) {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

}  // namespace Codebase::UI
