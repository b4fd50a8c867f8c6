// Which language the game starts in: the player's choice over the settings, the settings over
// the system's locale, the base texts when none names an offered language.

#include "engagement/PlayerLanguage.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using Oskel::PlayerLanguage::FromEnvironment;
using Oskel::PlayerLanguage::FromLocale;
using Oskel::PlayerLanguage::Resolve;

// Each row sets the three sources against each other. A source that names no offered language is
// passed over rather than ending the search: the choice "pt" and the settings "base" both give way
// to the system's "es". Only when all three fail is the answer "base".
TEST(PlayerLanguage, TheChoiceComesFirstThenTheSettingsThenTheSystem) {
    struct Case {
        const char* what;
        std::optional<std::string> chosen;
        std::string settings;
        std::optional<std::string> system;
        const char* language;
    } cases[] = {
        {"chosen over everything", "fr", "es", "de", "fr"},
        {"the settings over the system", std::nullopt, "es", "de", "es"},
        {"base in the settings names none", std::nullopt, "base", "de", "de"},
        {"empty settings name none", std::nullopt, "", "fr", "fr"},
        {"nothing at all", std::nullopt, "base", std::nullopt, "base"},
        {"a kept choice the game no longer offers", "pt", "base", "es", "es"},
        {"English chosen on a German system", "en", "base", "de", "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resolve({c.chosen, c.settings, c.system}), c.language) << c.what;
}

// Only the language part of a locale counts: "en_GB.UTF-8@euro" gives "en", with region, encoding
// and modifier ignored. A well-formed locale of a language not offered, such as "pt_BR", gives no
// value, just as "C" does.
TEST(PlayerLanguage, ALocaleGivesAnOfferedLanguageOrNone) {
    struct Case {
        const char* locale;
        std::optional<std::string> language;
    } cases[] = {
        {"de_DE.UTF-8", "de"},
        {"es_ES.UTF-8", "es"},
        {"fr_CA", "fr"},
        {"en_GB.UTF-8@euro", "en"},
        {"de", "de"},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"pt_BR", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromLocale(c.locale), c.language) << c.locale;
}

// The order is LC_ALL, LC_MESSAGES, LANG: with de_DE, fr_FR and es_ES set in them, the answer is
// "de".
TEST(PlayerLanguage, TheFirstLocaleVariableSetDecides) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        std::optional<std::string> language;
    } cases[] = {
        {"", "", "es_ES.UTF-8", "es"},
        {"", "fr_FR.UTF-8", "es_ES.UTF-8", "fr"},
        {"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "de"},
        // Set to a locale the game lacks, LC_ALL still decides: the base texts.
        {"C", "", "de_DE.UTF-8", std::nullopt},
        {"", "", "", std::nullopt},
    };
    // The environment belongs to the whole process, so every row overwrites all three variables;
    // otherwise the machine's own locale or the previous row would leak into the result. After the
    // loop LC_ALL is left at a locale that names no language.
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.all, 1);
        ::setenv("LC_MESSAGES", c.messages, 1);
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(FromEnvironment(), c.language) << c.all << " / " << c.messages << " / " << c.lang;
    }
    ::setenv("LC_ALL", "C.UTF-8", 1);
}

} // namespace
