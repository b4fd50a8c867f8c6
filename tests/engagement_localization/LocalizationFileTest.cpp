// The table file on its own: what reads, what is refused and why, the text picked for a
// language, and which file names may be opened at all.

#include "engagement/LocalizationFile.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

namespace File = Oskel::LocalizationFile;

// Languages are matched whole and by case. "es" has two variants and takes the first, "Jugar";
// "es-MX" takes its own; "ES" matches nothing and gets the base value "Play", as "fr" does.
TEST(LocalizationFile, EachItemTakesItsFirstVariantOfTheLanguageElseItsBaseValue) {
    const std::optional<Oskel::LocalizationData> data = File::Parse(R"({"items": [
        {"key": "play", "base_value": "Play", "localized_values": [
            {"language": "es", "value": "Jugar"}, {"language": "es", "value": "Juega"},
            {"language": "es-MX", "value": "Jueguen"}]},
        {"key": "undo", "base_value": "Undo"}]})");
    ASSERT_TRUE(data);
    struct Case {
        const char* language;
        const char* play;
    } cases[] = {{"es", "Jugar"}, {"es-MX", "Jueguen"}, {"ES", "Play"}, {"fr", "Play"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const std::optional<Oskel::LocalizedTexts> texts = File::TextsFor(*data, c.language);
        ASSERT_TRUE(texts);
        // The whole map is compared, so an item without any localized_values, such as "undo", has
        // to come through with its base value rather than be dropped or refused.
        EXPECT_EQ(*texts, (Oskel::LocalizedTexts{{"play", c.play}, {"undo", "Undo"}}));
    }
}

// A problem names the place as a path with indexes from zero: in the case with "uno", the second
// variant of the first item holds null, which gives items[0].localized_values[1].value. A missing
// member, a wrong kind and a wrong root each have their own wording.
TEST(LocalizationFile, AFileThatDoesNotHoldATableIsRefusedSayingWhere) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"items": [{"key": "play", "base_value": "Pl)", "it is not JSON: "},
        {R"([{"key": "play"}])", "the root is not an object"},
        {R"({"base_language": "base"})", "items is missing"},
        {R"({"items": {"key": "play"}})", "items is not a list"},
        {R"({"items": [{"key": 7, "base_value": "Play"}]})", "items[0].key is not a text"},
        {R"({"items": [{"key": "a", "base_value": "A"}, {"key": "b"}]})",
         "items[1].base_value is missing"},
        {R"({"items": [{"key": "a", "base_value": "A", "localized_values": {}}]})",
         "items[0].localized_values is not a list"},
        {R"({"items": [{"key": "a", "base_value": "A", "localized_values": [
             {"language": "es", "value": "uno"}, {"language": "fr", "value": null}]}]})",
         "items[0].localized_values[1].value is not a text"},
        {R"({"base_language": 1, "items": []})", "base_language is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        EXPECT_FALSE(File::Parse(c.text, &problem));
        // rfind with position 0 matches only at the start, so each expected problem is a prefix.
        // The JSON case needs this, because the parser's own words follow "it is not JSON: ".
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    }
}

// Parse accepts a table with a repeated key; the refusal comes from TextsFor, when it builds the
// texts for a language. A caller that has only parsed a file can't take its keys as unique yet.
TEST(LocalizationFile, ARepeatedKeyRefusesTheTexts) {
    const std::optional<Oskel::LocalizationData> data = File::Parse(
        R"({"items": [{"key": "play", "base_value": "Play"}, {"key": "play", "base_value": "Go"}]})");
    ASSERT_TRUE(data);
    std::string problem;
    EXPECT_FALSE(File::TextsFor(*data, "base", &problem));
    EXPECT_EQ(problem, "the key \"play\" comes more than once");
}

TEST(LocalizationFile, ATableWritesOutToTextThatReadsBackTheSame) {
    Oskel::LocalizationData data;
    data.base_language = "en";
    data.items = {{"play", "Play", {{"es", "Jugar"}, {"de", "Spielen \"jetzt\"\n"}}},
                  {"undo", "Undo", {}}};
    const std::string written = File::ToJson(data);
    const std::optional<Oskel::LocalizationData> back = File::Parse(written);
    ASSERT_TRUE(back) << written;
    // Equal JSON shows that writing and reading agree, but a value altered by the first write
    // would pass here. The next check therefore looks at the text itself, with its quotes and line
    // end.
    EXPECT_EQ(File::ToJson(*back), written);
    EXPECT_EQ(back->items.at(0).localized_values.at(1).value, "Spielen \"jetzt\"\n");
}

// Two dots count only as a whole path step: "a..b" may be opened, while "a/.." is refused although
// it wouldn't climb above the folder. A backslash step, an absolute path, an embedded zero byte
// and the empty name are refused too. The length 3 in the "a\0b" case keeps the zero byte, which
// would otherwise end the string after "a".
TEST(LocalizationFile, OnlyNamesThatStayInTheStreamingAssetsMayBeOpened) {
    struct Case {
        std::string name;
        bool safe;
    } cases[] = {
        {"texts", true},
        {"lang/texts", true},
        {"a..b", true},
        {"../x", false},
        {"/etc/passwd", false},
        {"a/../../x", false},
        {"a/..", false},
        {"..", false},
        {std::string("a\0b", 3), false},
        {"..\\x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // UnsafeName answers with a value for a name it refuses and with nothing for one that may
        // be opened, hence the negation.
        EXPECT_EQ(!File::UnsafeName(c.name).has_value(), c.safe);
    }
}

} // namespace
