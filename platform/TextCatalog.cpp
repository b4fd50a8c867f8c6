/*
 * Resolves texts through one installed lookup and counts language changes, both held in
 * function-local statics. Formatting looks the pattern up first and then fills it in. Installing
 * swaps the lookup before raising the counter, so code that sees a new version already reads from
 * the new lookup.
 */
#include "platform/TextCatalog.h"

namespace Engine::TextCatalog {
namespace {

// Main thread only, as every scene object is.
Lookup& installed() {
    static Lookup lookup;
    return lookup;
}

std::uint64_t& changes() {
    static std::uint64_t count = 0;
    return count;
}

} // namespace

std::string get(std::string_view key, std::string_view english) {
    // An empty translation counts as missing and falls through to the English text.
    if (const Lookup& lookup = installed())
        if (std::optional<std::string> text = lookup(key); text && !text->empty())
            return std::move(*text);
    return std::string(english);
}

std::string substitute(std::string_view pattern,
                       std::initializer_list<std::string_view> arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // "{N}" with a single digit N names an argument; anything else stays as written.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
            // With two arguments, "{2}" has none to name and is copied literally.
            if (index < arguments.size()) {
                out += *(arguments.begin() + index);
                // Together with the loop's own step this passes all three characters. Inserted
                // text is not scanned again: "{0} of {1}" with "{1}" and "5" gives "{1} of 5".
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string format(std::string_view key, std::string_view english,
                   std::initializer_list<std::string_view> arguments) {
    return substitute(get(key, english), arguments);
}

void install(Lookup lookup) {
    installed() = std::move(lookup);
    languageChanged();
}

std::uint64_t version() {
    return changes();
}

void languageChanged() {
    ++changes();
}

} // namespace Engine::TextCatalog
