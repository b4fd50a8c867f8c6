#pragma once

// Which language the game starts in: the one the player chose in the settings window (kept in
// the preferences store), else the settings asset's language when it names one, else the
// system's language when the game offers it, else the base texts (English).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Oskel::PlayerLanguage {

// The language code the player chose last; kept across launches.
inline constexpr std::string_view PreferenceKey = "Cardora.Language";
// The language of the table's base values.
inline constexpr std::string_view Base = "base";

struct Offered {
    std::string_view code;
    // The language's name in its own language, as the choice shows it.
    std::string_view name;
};
inline constexpr std::array<Offered, 4> OfferedLanguages = {{
    {"en", "English"},
    {"es", "Espa\xC3\xB1ol"},
    {"fr", "Fran\xC3\xA7"
           "ais"},
    {"de", "Deutsch"},
}};
bool IsOffered(std::string_view code);

// The offered language of a POSIX locale name ("es_ES.UTF-8" → "es", "de" → "de"), or nothing
// for "C", "POSIX", an empty name or a language the game does not offer ("pt_BR").
std::optional<std::string> FromLocale(std::string_view locale);

// The system's language from the environment: the first of LC_ALL, LC_MESSAGES and LANG that
// is set decides, as it does for every other program.
std::optional<std::string> FromEnvironment();

struct Sources {
    std::optional<std::string> chosen;
    std::string settings;
    std::optional<std::string> system;
};
// chosen (when offered) > settings (when not empty and not "base") > system > "base".
std::string Resolve(const Sources& sources);

// The choice kept in the preferences store, when there is one.
std::optional<std::string> Chosen();
void KeepChoice(std::string_view code);

// Resolve over the kept choice, `settingsLanguage` and the environment.
std::string ForStart(const std::string& settingsLanguage);

} // namespace Oskel::PlayerLanguage
