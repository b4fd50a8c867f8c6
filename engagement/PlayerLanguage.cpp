/*
 * Settles the start language by a fixed order of precedence. ForStart() collects the stored
 * choice, the settings' language and the environment's, and Resolve() picks among them without
 * reading anything itself.
 */
#include "engagement/PlayerLanguage.h"

#include "platform/Application.h"
#include "platform/PreferencesStore.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Oskel::PlayerLanguage {

bool IsOffered(std::string_view code) {
    return std::any_of(OfferedLanguages.begin(), OfferedLanguages.end(),
                       [code](const Offered& language) { return language.code == code; });
}

std::optional<std::string> FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::size_t end = locale.find_first_of("_.@");
    // Without a separator `end` is npos and the whole name is taken. "C" becomes "c", which is not
    // offered.
    std::string language(locale.substr(0, end));
    // The unsigned char parameter matters: std::tolower is undefined for negative values.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!IsOffered(language))
        return std::nullopt;
    return language;
}

std::optional<std::string> FromEnvironment() {
    // An empty variable counts as unset. The first one with a value is final even if its language
    // is not offered: LC_ALL=pt_BR with LANG=es_ES gives nothing, not "es".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return FromLocale(value);
    return std::nullopt;
}

std::string Resolve(const Sources& sources) {
    // Checked again here because a stored code may name a language that is not offered.
    if (sources.chosen && IsOffered(*sources.chosen))
        return *sources.chosen;
    if (!sources.settings.empty() && sources.settings != Base)
        return sources.settings;
    if (sources.system)
        return *sources.system;
    return std::string(Base);
}

std::optional<std::string> Chosen() {
    std::string code = Engine::prefs().getString(PreferenceKey);
    if (code.empty())
        return std::nullopt;
    return code;
}

void KeepChoice(std::string_view code) {
    Engine::prefs().setString(PreferenceKey, code);
}

std::string ForStart(const std::string& settingsLanguage) {
    return Resolve({Chosen(), settingsLanguage, FromEnvironment()});
}

} // namespace Oskel::PlayerLanguage
