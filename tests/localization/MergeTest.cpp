// The merge of the translation fragments: what it refuses (naming the file and the key), and
// that what it writes is a table the game reads, sorted by key.

#include "engagement/LocalizationFile.h"
#include "tools/localization/LocalizationMerge.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Cardora::Localization::Fragment;
using Cardora::Localization::merge;

// A fragment with one item per (key, values) pair; values are the es, fr and de entries.
std::string item(const std::string& key, const std::string& base,
                 const std::string& values =
                     R"([{"language":"es","value":"Uno"},{"language":"fr","value":"Un"},)"
                     R"({"language":"de","value":"Eins"}])") {
    // The parts are joined without escaping, so key and base must not hold quotes or backslashes.
    // `values` goes in as raw JSON and has to be a complete array, which lets a case drop a
    // language, misspell one or leave a text blank.
    return R"({"key":")" + key + R"(","base_value":")" + base + R"(","localized_values":)" +
           values + "}";
}

std::string table(const std::vector<std::string>& items) {
    // The comma goes before each item except the first, so an empty list still gives a well-formed
    // table with "items":[]; the byte order mark case relies on that, leaving the mark as its only
    // fault.
    std::string out = R"({"base_language":"en","items":[)";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + items[i];
    return out + "]}";
}

// Each case feeds merge() fragments with one deliberate fault and expects a refusal whose message
// leads a translator to the right file and key.
TEST(LocalizationMerge, RefusesEveryFaultNamingTheFileAndTheKey) {
    struct Case {
        const char* what;
        std::vector<Fragment> fragments;
        // Text to be found inside one of the reported problems, not the whole report. The case
        // without translations looks only for the missing es, though fr and de are absent too.
        const char* problem;
    } cases[] = {
        {"a key in two files",
         {{"a.json", table({item("game.one", "One")})},
          {"b.json", table({item("game.one", "One")})}},
         "key \"game.one\" is in both a.json and b.json"},
        {"a missing language",
         {{"a.json", table({item("game.one", "One",
                                 R"([{"language":"es","value":"Uno"},)"
                                 R"({"language":"de","value":"Eins"}])")})}},
         "a.json: key \"game.one\" lacks fr"},
        {"no translations at all",
         {{"a.json", table({R"({"key":"game.one","base_value":"One"})"})}},
         "a.json: key \"game.one\" lacks es"},
        {"an empty translation",
         {{"a.json", table({item("game.one", "One",
                                 R"([{"language":"es","value":""},{"language":"fr","value":"Un"},)"
                                 R"({"language":"de","value":"Eins"}])")})}},
         "a.json: key \"game.one\" has an empty es value"},
        {"a lost placeholder",
         {{"a.json", table({item("game.count", "{0} games",
                                 R"([{"language":"es","value":"partidas"},)"
                                 R"({"language":"fr","value":"{0} parties"},)"
                                 R"({"language":"de","value":"{0} Spiele"}])")})}},
         "a.json: key \"game.count\": the es value does not use the same {N} placeholders"},
        {"a misspelt language",
         {{"a.json",
           table({item("game.one", "One",
                       R"([{"language":"sp","value":"Uno"},{"language":"es","value":"Uno"},)"
                       R"({"language":"fr","value":"Un"},{"language":"de","value":"Eins"}])")})}},
         "a.json: key \"game.one\" has a value for an unknown language \"sp\""},
        {"a file that does not parse",
         {{"broken.json", R"({"base_language":"en","items":[)"}},
         "broken.json: not JSON"},
        {"a byte order mark",
         {{"bom.json", "\xEF\xBB\xBF" + table({})}},
         "bom.json: starts with a byte order mark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cardora::Localization::MergeResult result = merge(c.fragments);
        EXPECT_FALSE(result.ok());
        // A refused merge must hand back no table at all, so a caller cannot write out a partial
        // one.
        EXPECT_TRUE(result.table.empty());
        bool named = false;
        // Searches every problem and keeps an earlier match, so neither the order of the reports
        // nor additional ones matter.
        for (const std::string& problem : result.problems)
            named = named || problem.find(c.problem) != std::string::npos;
        // On failure the full list is printed, which shows how the actual wording differs from the
        // expected one.
        EXPECT_TRUE(named) << "problems: " << ::testing::PrintToString(result.problems);
    }
}

TEST(LocalizationMerge, WritesOneTableSortedByKeyThatTheGameReads) {
    Cardora::Localization::MergeResult result =
        merge({{"z.json", table({item("table.b", "B"), item("table.a", "A")})},
               {"a.json", table({item("core.c", "Caf\xC3\xA9 {0}",
                                      R"([{"language":"es","value":"Café {0}"},)"
                                      R"({"language":"fr","value":"Café {0}"},)"
                                      R"({"language":"de","value":"Kaffee {0}"}])")})}});
    // The rest of the test reads the merged table, so it stops here with the problems printed if
    // the merge was refused.
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.problems);
    // Counts items across both fragments: two from z.json and one from a.json.
    EXPECT_EQ(result.items, 3u);
    std::string problem;
    // Read back with the game's own parser rather than compared as text, so the test does not
    // depend on spacing or layout of the output.
    std::optional<Oskel::LocalizationData> data =
        Oskel::LocalizationFile::Parse(result.table, &problem);
    ASSERT_TRUE(data) << problem;
    EXPECT_EQ(data->base_language, "en");
    // Must hold before the indexing below, which would otherwise run past the end of a shorter
    // list.
    ASSERT_EQ(data->items.size(), 3u);
    EXPECT_EQ(data->items[0].key, "core.c");
    EXPECT_EQ(data->items[1].key, "table.a");
    EXPECT_EQ(data->items[2].key, "table.b");
    // Looks the text up by language and key, which shows that each translation stayed with its own
    // item and language and kept its {0}.
    EXPECT_EQ(Oskel::LocalizationFile::TextsFor(*data, "de")->at("core.c"), "Kaffee {0}");
    EXPECT_EQ(Oskel::LocalizationFile::TextsFor(*data, "es")->at("core.c"), "Café {0}");
}

} // namespace
