/*
 * Checks the text form of a preferences table. An entry is a key, a value and a type name joined
 * by " : ", and entries are joined by " ; ". Escaping `;`, `:` and the backslash keeps the
 * contents of a text from being mistaken for these separators. The central rule is that reading
 * what was written gives the same table, including values whose type or content could not be
 * understood.
 */
#include "framework/PlayerPrefsFormat.h"

#include "platform/Log.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Norvell;
using Engine::LogLevel;
namespace Format = Norvell::PlayerPrefsFormat;

namespace {

TEST(PlayerPrefsFormat, WritesTheDocumentedEntryForm) {
    // The C++ type of the value decides the type name that is written, so the width is spelled out
    // here.
    PlayerPrefsTable table{{"RateManager::rated", std::int32_t{1}}};
    // Each colon of the key gets its own backslash, so "::" becomes "\:\:".
    EXPECT_EQ(Format::Serialize(table), "RateManager\\:\\:rated : 1 : System.Int32");

    table = {{"a", std::string("x")}, {"b", true}, {"c", 1.5f}};
    EXPECT_EQ(Format::Serialize(table),
              "a : x : System.String ; b : True : System.Boolean ; c : 1.5 : System.Single");
}

TEST(PlayerPrefsFormat, EscapingSurvivesARoundTripOfAwkwardTexts) {
    const char* texts[] = {"",       "a;b",     "a:b",     "a\\b", "\\;",   "\\:",    "x\\",
                           " ; ",    " : ",     "::;;",    "\\\\", " lead", "trail ", "\\ ; ",
                           "a\\\\;", "line\nx", "ünï ; ☃", ";",    ":"};
    for (const char* text : texts) {
        EXPECT_EQ(Format::Unescape(Format::Escape(text)), text) << text;
        // An escaped text never holds a separator, so splitting cannot go wrong.
        std::string escaped = Format::Escape(text);
        // " ; " turns into " \; ", where the backslash breaks up the three characters that
        // splitting looks for.
        EXPECT_EQ(escaped.find(" ; "), std::string::npos) << text;
        EXPECT_EQ(escaped.find(" : "), std::string::npos) << text;
    }
    // The backslash has to be escaped as well. Otherwise a text that already holds "\;" would come
    // back as ";" alone.
    EXPECT_EQ(Format::Escape("a\\b;c:d"), "a\\\\b\\;c\\:d");
}

TEST(PlayerPrefsFormat, EveryKindAndAwkwardKeysRoundTrip) {
    PlayerPrefsTable table{
        {"text", std::string("a ; b : c \\ d")},
        {"empty", std::string()},
        {" spaced key ", std::string(" spaced value ")},
        {"k;e:y\\", std::string(";")},
        {"", std::string("empty key")},
        {"int", std::int32_t{-42}},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"float", 0.1f},
        {"tiny", 1e-30f},
        {"negative", -2.75f},
        {"yes", true},
        {"no", false},
    };
    Format::ParseResult parsed = Format::Deserialize(Format::Serialize(table));
    EXPECT_EQ(parsed.skippedEntries, 0);
    // Floats are compared exactly, so the text must carry enough digits to restore values such as
    // 0.1f and 1e-30f bit for bit. Spaces at the ends of texts and keys, and an empty key, must
    // also survive.
    EXPECT_EQ(parsed.table, table);
}

TEST(PlayerPrefsFormat, ToleratesLineEndingsLocaleCommasAndCase) {
    Format::ParseResult parsed =
        Format::Deserialize("a : 1,5 : System.Single ; b : true : System.Boolean ; c :  7  : "
                            "System.Int32\r\n");
    // The reader accepts more than the writer produces: "1,5" reads as 1.5, "true" needs no
    // capital, the spaces around 7 are dropped and the line end does not become part of the last
    // type name.
    EXPECT_EQ(parsed.table, (PlayerPrefsTable{{"a", 1.5f}, {"b", true}, {"c", std::int32_t{7}}}));
}

TEST(PlayerPrefsFormat, BadEntriesAreLoggedAndNeverLost) {
    Engine::ScopedLogCapture log;
    // Four faults in turn: a fourth element, a missing type, an unknown type and a value that does
    // not fit its type.
    Format::ParseResult parsed = Format::Deserialize(
        "extra : 1 : System.Int32 : more ; short : 2 ; long : 9 : System.Int64 ; bad : x1 : "
        "System.Int32");

    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             "PlayerPrefs::Deserialize() parameterContent has 4 elements"));
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             "PlayerPrefs::Deserialize() parameterContent has 2 elements"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Unsupported type: System.Int64"));
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "PlayerPrefs::Deserialize() invalid System.Int32 value for bad"));
    // Only "short" counts as skipped, because without a type name it cannot form an entry. "extra"
    // is read from its first three elements despite the warning.
    EXPECT_EQ(parsed.skippedEntries, 1);

    // An entry that cannot be interpreted keeps its raw value and type name side by side, which is
    // all that is needed to write it again.
    PlayerPrefsTable expected{{"extra", std::int32_t{1}},
                              {"long", UnreadValue{"9", "System.Int64"}},
                              {"bad", UnreadValue{"x1", "System.Int32"}}};
    EXPECT_EQ(parsed.table, expected);
    // Entries this build cannot read are written back as they were found.
    EXPECT_EQ(Format::Serialize(parsed.table),
              "bad : x1 : System.Int32 ; extra : 1 : System.Int32 ; long : 9 : System.Int64");
}

TEST(PlayerPrefsFormat, AnUnreadTypeNameIsWrittenBackWithoutSpillingIntoAnotherEntry) {
    // Type names a damaged file can leave. Written back as they were, the first would end in a
    // separator that renames the next entry's key, and the last, at the end of the file, would
    // read back without its line end.
    const char* names[] = {"Odd ;", "Odd:", "Odd\\", "Odd;x", "Odd\n\n"};
    for (const char* name : names) {
        // Entries are written in key order, so "0" puts the odd entry last in the text, and "b"
        // puts it first with a separator right after its type name.
        for (const char* other : {"0", "b"}) { // the entry before it, and the one after
            PlayerPrefsTable table = Format::Deserialize(std::string("a : 5 : ") + name).table;
            table.emplace(other, std::int32_t{1});
            // The expected table comes from a first read, so the check is that one more write and
            // read changes nothing, whatever form that first read gave the type name.
            EXPECT_EQ(Format::Deserialize(Format::Serialize(table)).table, table)
                << name << " next to " << other;
        }
    }
}

} // namespace
