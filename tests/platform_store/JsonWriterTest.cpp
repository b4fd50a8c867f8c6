/*
 * Pins down the exact text Writer produces and how it reacts to input or calls that cannot give
 * valid JSON. A document is built by begin, key, value and end calls in order and handed over by
 * take(), which also readies the writer for the next one. Bad values are repaired in place:
 * non-finite numbers become null and broken UTF-8 becomes replacement characters. Calls out of
 * order cost the whole document, and take() then returns an empty string. The echo to standard
 * error is one switch for the whole log, so tests that provoke log lines turn it off and back on.
 */
#include "platform/Json.h"
#include "platform/Log.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace Engine::Json {
namespace {

TEST(JsonWriterTest, WritesCompactTextWithKeysInCallOrder) {
    // The ace of hearts alone on foundation 0, as a saved game stores one pile.
    Writer out;
    out.beginObject();
    out.key("CardsRecord");
    out.beginArray();
    out.beginObject();
    out.field("CardType", 1);
    out.field("CardNumber", 13);
    out.field("Number", 1);
    out.field("CardStatus", 1);
    out.field("CardColor", 1);
    out.field("IsDraggable", true);
    out.field("IndexZ", 5);
    out.field("SiblingIndex", 5);
    out.field("DeckNum", 0);
    out.key("Position");
    out.beginObject();
    // Floats keep a fraction even when they are zero, unlike the integer fields above.
    out.field("x", 0.0f);
    out.field("y", 0.0f);
    out.field("z", 0.0f);
    out.endObject();
    out.endObject();
    out.endArray();
    out.field("DeckNum", 0);
    out.endObject();

    // True only once the root is closed, so it is asked before take() empties the writer.
    EXPECT_TRUE(out.complete());
    EXPECT_EQ(out.take(),
              R"({"CardsRecord":[{"CardType":1,"CardNumber":13,"Number":1,"CardStatus":1,)"
              R"("CardColor":1,"IsDraggable":true,"IndexZ":5,"SiblingIndex":5,"DeckNum":0,)"
              R"("Position":{"x":0.0,"y":0.0,"z":0.0}}],"DeckNum":0})");
}

TEST(JsonWriterTest, ScalarsAreWrittenInTheirShortestExactForm) {
    struct Case {
        const char* name;
        // A function rather than a stored value, because each case must reach a different overload
        // of value().
        std::function<void(Writer&)> write;
        const char* text;
    };
    // Shortest means fewest digits that still read back to the same number in its own type: 0.1f
    // is written as 0.1, not with the extra digits it shows as a double. Texts with control or
    // zero bytes pass their length, so the writer sees all of them.
    const Case cases[] = {
        {"float zero", [](Writer& w) { w.value(0.0f); }, "0.0"},
        {"float negative zero", [](Writer& w) { w.value(-0.0f); }, "-0.0"},
        {"float integral", [](Writer& w) { w.value(12.0f); }, "12.0"},
        {"float tenth", [](Writer& w) { w.value(0.1f); }, "0.1"},
        {"float large", [](Writer& w) { w.value(1e20f); }, "1e+20"},
        {"float max", [](Writer& w) { w.value(std::numeric_limits<float>::max()); },
         "3.4028235e+38"},
        {"double tenth", [](Writer& w) { w.value(0.1); }, "0.1"},
        {"double zero", [](Writer& w) { w.value(0.0); }, "0.0"},
        {"int min", [](Writer& w) { w.value(std::numeric_limits<int>::min()); }, "-2147483648"},
        {"int64 min", [](Writer& w) { w.value(std::numeric_limits<std::int64_t>::min()); },
         "-9223372036854775808"},
        {"uint64 max", [](Writer& w) { w.value(std::numeric_limits<std::uint64_t>::max()); },
         "18446744073709551615"},
        {"unsigned", [](Writer& w) { w.value(4000000000u); }, "4000000000"},
        {"null pointer text", [](Writer& w) { w.value(static_cast<const char*>(nullptr)); },
         "null"},
        {"escapes", [](Writer& w) { w.value(std::string_view("q\"b\\n\n\x01", 7)); },
         R"("q\"b\\n\n\u0001")"},
        {"embedded nul", [](Writer& w) { w.value(std::string_view("a\0b", 3)); }, R"("a\u0000b")"},
        {"utf-8 kept as is", [](Writer& w) { w.value("é♠🂡"); }, "\"é♠🂡\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Writer out;
        c.write(out);
        EXPECT_EQ(out.take(), c.text);
    }
}

TEST(JsonWriterTest, NonFiniteNumbersBecomeNullWithOneWarning) {
    // The capture receives lines whether or not they are echoed, so the warning can be counted
    // while standard error stays quiet.
    ScopedLogCapture log;
    Log::setEchoToStderr(false);
    Writer out;
    out.beginArray();
    out.value(std::numeric_limits<double>::quiet_NaN());
    out.value(std::numeric_limits<float>::infinity());
    out.value(-std::numeric_limits<double>::infinity());
    out.endArray();
    // Null keeps each place in the array, so later elements do not shift.
    EXPECT_EQ(out.take(), "[null,null,null]");
    Log::setEchoToStderr(true);
    // Three bad values in one document, one warning between them.
    EXPECT_EQ(log.take().size(), 1u);
}

TEST(JsonWriterTest, MalformedUtf8IsRepairedSoTheDocumentStaysReadable) {
    struct Case {
        std::string_view in;
        std::string repaired;
    };
    const std::string_view R = "\xEF\xBF\xBD"; // U+FFFD
    const std::string rr = std::string(R) + std::string(R);
    const std::string rrr = rr + std::string(R);
    const std::string rrrr = rrr + std::string(R);
    // Bytes that can never start or continue a valid character are replaced one by one, so the
    // three byte surrogate gives three marks. A valid beginning that is cut short gives one mark
    // for the whole piece: E2 82 is two bytes but one replacement. The first literal is split
    // because b would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"a\xFF"
         "b",
         std::string("a") + std::string(R) + "b"},
        {"\xC0\xAF", rr},                                 // overlong '/'
        {"\xED\xA0\x80", rrr},                            // a surrogate
        {"\xF4\x90\x80\x80", rrrr},                       // past U+10FFFF
        {"x\xE2\x82", std::string("x") + std::string(R)}, // cut short at the end
        {"\xE2\x82y", std::string(R) + "y"},              // cut short in the middle
    };
    Log::setEchoToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.in)));
        Writer out;
        out.beginObject();
        // Used as key and value, because a broken key would make the document just as unreadable.
        out.field(c.in, c.in);
        out.endObject();
        const Document doc = Document::parse(out.take());
        ASSERT_TRUE(doc.ok()) << doc.error();
        const auto member = *doc.root().members().begin();
        EXPECT_EQ(member.key, c.repaired);
        EXPECT_EQ(member.value.asString(), c.repaired);
    }
    Log::setEchoToStderr(true);
}

TEST(JsonWriterTest, OutOfPlaceCallsDropTheDocumentAndAreLoggedOnce) {
    struct Case {
        const char* name;
        std::function<void(Writer&)> calls;
    };
    const Case cases[] = {
        {"value without key",
         [](Writer& w) {
             w.beginObject();
             w.value(1);
             w.endObject();
         }},
        {"key at top level",
         [](Writer& w) {
             // A key needs an open object around it, and at the top level there is none.
             w.key("k");
             w.value(1);
         }},
        {"two keys",
         [](Writer& w) {
             // The second key arrives while the first still waits for its value.
             w.beginObject();
             w.key("a");
             w.key("b");
             w.value(1);
             w.endObject();
         }},
        {"key in array",
         [](Writer& w) {
             w.beginArray();
             w.key("a");
             w.endArray();
         }},
        {"key without value",
         [](Writer& w) {
             // Closing the object would leave the key without its value.
             w.beginObject();
             w.key("a");
             w.endObject();
         }},
        {"endArray for object",
         [](Writer& w) {
             // An end call must match the innermost open container, not merely find one open.
             w.beginObject();
             w.endArray();
         }},
        {"endObject for array",
         [](Writer& w) {
             w.beginArray();
             w.endObject();
         }},
        {"end without begin", [](Writer& w) { w.endObject(); }},
        {"two roots",
         [](Writer& w) {
             // A document has one root, so the second value has nowhere to go.
             w.value(1);
             w.value(2);
         }},
        {"unfinished",
         [](Writer& w) {
             // No single call is wrong here; the fault is that the array is still open when take()
             // is called.
             w.beginArray();
             w.value(1);
         }},
        {"nothing written", [](Writer&) {}},
    };
    Log::setEchoToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count below covers this writer alone.
        ScopedLogCapture log;
        Writer out;
        c.calls(out);
        out.beginArray(); // more calls after the fault change nothing
        EXPECT_EQ(out.take(), "");
        const std::vector<LogLine> lines = log.take();
        // One line however many calls follow the first fault, so a single mistake does not flood
        // the log.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);

        // The writer is usable again after take().
        out.beginArray();
        // The earlier fault must not linger: a correct document after take() comes out whole.
        out.endArray();
        EXPECT_EQ(out.take(), "[]");
    }
    Log::setEchoToStderr(true);
}

TEST(JsonWriterTest, TextShowsTheDocumentWithoutTakingIt) {
    Writer out(1024);
    out.beginArray();
    out.value(true);
    out.endArray();
    // Looking leaves the text in place, so take() still returns all of it; only after that is the
    // writer empty.
    EXPECT_EQ(out.text(), "[true]");
    EXPECT_EQ(out.take(), "[true]");
    EXPECT_EQ(out.text(), "");
}

} // namespace
} // namespace Engine::Json
