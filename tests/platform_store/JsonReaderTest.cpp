/*
 * Checks that JSON text becomes the right values, or a precise error, and that lookups of the
 * wrong kind fall back instead of failing. Most tests take text, either handwritten or produced by
 * Writer, parse it into a Document and read it through Value. Numbers get the closest attention
 * and are compared by bit pattern, because equality cannot tell 0.0 from -0.0. The single-pass
 * scanner for records is held to the same results as parseNumber. Random inputs come from fixed
 * seeds, so a failure repeats on the next run.
 */
#include "platform/Json.h"
#include "platform/JsonNumber.h"
#include "platform/JsonRecordText.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace Engine::Json {
namespace {

using ::testing::ElementsAre;

// Writes back whatever was read, member by member; a document that survives this unchanged
// kept its key order and every value. (It writes integral numbers as integers, so documents
// copied with it keep a fraction on every float.)
void copy(Value in, Writer& out) {
    // Recurses once per nesting level and calls the writer in the order the members are met, so
    // any change of order in the reader shows up in the copied text.
    if (in.isObject()) {
        out.beginObject();
        for (const auto& [key, value] : in.members()) {
            out.key(key);
            copy(value, out);
        }
        out.endObject();
    } else if (in.isArray()) {
        out.beginArray();
        for (Value element : in.elements())
            copy(element, out);
        out.endArray();
    } else if (in.isBool()) {
        out.value(in.asBool());
    } else if (in.isString()) {
        out.value(in.asString());
    } else if (in.isInt()) {
        // Asked before isNumber, which a whole number would satisfy as well: 14 must go out as 14,
        // while going through the double branch would write it as 14.0 and the texts would differ.
        out.value(in.asInt());
    } else if (in.isNumber()) {
        out.value(in.asDouble());
    } else {
        out.null();
    }
}

// A small saved game: the nesting and key order of the real one, with variant fields last.
std::string savedGame() {
    Writer out;
    out.beginObject();
    out.field("IsCountable", true);
    out.field("AvailableUndoCounts", 3);
    out.field("Score", 120);
    out.field("Steps", 14);
    out.field("Time", 95);
    out.key("States");
    out.beginArray();
    // Two passes, so that IsTemp appears once as false and once as true.
    for (int state = 0; state < 2; ++state) {
        out.beginObject();
        out.field("IsTemp", state == 1);
        out.key("DecksRecord");
        out.beginArray();
        for (int deck = 0; deck < 3; ++deck) {
            out.beginObject();
            out.key("CardsRecord");
            out.beginArray();
            // Deck 0 gets no cards, deck 1 one and deck 2 two, so an empty array is part of the
            // round trip too.
            for (int card = 0; card < deck; ++card) {
                out.beginObject();
                // Gives each card in a state its own number; the second card of deck 2 is 2 * 13 +
                // 1 = 27, which the test looks up later.
                out.field("CardNumber", deck * 13 + card);
                out.key("Position");
                out.beginObject();
                // Quarters are exact in binary and never whole here: card 0 gives 0.25 and card 1
                // gives 1.75. The copy therefore writes the same digits and keeps a fraction on
                // each float.
                out.field("x", 1.5f * static_cast<float>(card) + 0.25f);
                out.field("y", -30.25f);
                out.field("z", 0.125f);
                out.endObject();
                out.endObject();
            }
            out.endArray();
            out.field("DeckNum", deck);
            out.endObject();
        }
        out.endArray();
        out.endObject();
    }
    out.endArray();
    out.key("CardsNums");
    out.beginArray();
    for (int n : {51, 0, 13})
        out.value(n);
    out.endArray();
    out.field("Rule", 1);
    out.endObject();
    return out.take();
}

TEST(JsonReaderTest, NestedRecordsRoundTripWithKeyOrderKept) {
    const std::string text = savedGame();
    Document doc = Document::parse(text);
    ASSERT_TRUE(doc.ok()) << doc.error();

    std::vector<std::string_view> keys;
    // Members are walked in document order rather than looked up by name, which is what lets the
    // list below check the order.
    for (const auto& member : doc.root().members())
        keys.push_back(member.key);
    EXPECT_THAT(keys, ElementsAre("IsCountable", "AvailableUndoCounts", "Score", "Steps", "Time",
                                  "States", "CardsNums", "Rule"));

    // Follows one path through objects and arrays in turn, down to the last card of the last deck
    // in the second state.
    const Value card = doc.root()["States"][1]["DecksRecord"][2]["CardsRecord"][1];
    EXPECT_EQ(card["CardNumber"].asInt(), 27);
    EXPECT_EQ(card["Position"]["x"].asFloat(), 1.75f);
    EXPECT_TRUE(doc.root()["States"][1]["IsTemp"].asBool());

    // Values stay valid when their document moves.
    const Value rule = doc.root()["Rule"];
    // The value taken above is read after this move, so a Value must not depend on the address of
    // the Document object itself.
    Document moved = std::move(doc);
    EXPECT_EQ(rule.asInt(), 1);

    Writer again;
    copy(moved.root(), again);
    // Comparing the whole text checks each key, value and bracket at once, including those not
    // looked up above.
    EXPECT_EQ(again.take(), text);
}

TEST(JsonReaderTest, MalformedInputGivesAnErrorWithItsOffset) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // Offsets count bytes from zero. In the trailing garbage case the object fills bytes 0 to 6
    // and the space is byte 7, so the stray x is at 8; truncated input reports the position just
    // past its end. A lone high surrogate is reported where its escape starts, a lone low one only
    // after the closing quotation mark. The zero byte case gives its length explicitly, since the
    // text would otherwise stop at the first zero.
    const Case cases[] = {
        {"empty", "", "The document is empty at offset 0"},
        {"only spaces", "   ", "The document is empty at offset 3"},
        {"truncated object", R"({"a":1)",
         "Missing a comma or '}' after an object member at offset 6"},
        {"truncated array", "[1,2", "Missing a comma or ']' after an array element at offset 4"},
        {"truncated string", R"(["abc)", "Missing a closing quotation mark in string at offset 5"},
        {"trailing garbage", R"({"a":1} x)",
         "The document root must not be followed by other values at offset 8"},
        {"second root", "[] []",
         "The document root must not be followed by other values at offset 3"},
        {"missing colon", R"({"a" 1})",
         "Missing a colon after a name of object member at offset 5"},
        {"trailing comma", "[1,]", "Invalid value at offset 3"},
        {"bad literal", "[tru]", "Invalid value at offset 4"},
        {"bad escape", R"(["\x"])", "Invalid escape character in string at offset 2"},
        {"lone surrogate", R"(["\ud800"])", "The surrogate pair in string is invalid at offset 2"},
        {"lone low surrogate", R"(["\udca1"])",
         "The surrogate pair in string is invalid at offset 9"},
        {"lone low surrogate key", R"({"\udca1":1})",
         "The surrogate pair in string is invalid at offset 9"},
        {"bad encoding", "[\"\xFF\"]", "Invalid encoding in string at offset 2"},
        {"number too big", "[1e400]", "Number too big to be stored in double at offset 1"},
        {"deep nesting", std::string(100000, '['),
         "Nesting deeper than 1024 levels at offset 1024"},
        {"unquoted key", "{a:1}", "Missing a name for object member at offset 1"},
        {"zero byte", std::string("{}\0{}", 5),
         "The document root must not be followed by other values at offset 2"},
        {"raw control character", "[\"a\tb\"]", "Invalid escape character in string at offset 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Document doc = Document::parse(c.text);
        EXPECT_FALSE(doc.ok());
        EXPECT_EQ(doc.error(), c.error);
        // A failed parse leaves nothing half read: the root is null, and a lookup in it answers
        // the fallback, so callers may read without checking first.
        EXPECT_TRUE(doc.root().isNull());
        EXPECT_EQ(doc.root()["any"].asInt(-1), -1);
    }
}

// Texts on which a string-to-double conversion can go wrong: zero with huge exponents, values
// below the smallest double, halfway cases, very long digit strings. Each reads as the double
// nearest its decimal value; only a value past the largest double is refused.
TEST(JsonReaderTest, HostileNumbersReadAsTheirNearestDouble) {
    struct Case {
        std::string text;
        double expected;
    };
    // The smallest positive double, about 4.94e-324. Text below half of it rounds to zero, and
    // text above half rounds up to it.
    const double tiny = std::numeric_limits<double>::denorm_min();
    // The exponent alone does not decide: 0.1e309 is 1e308 and fits, and 500 zeros after the point
    // followed by 1e400 come to 1e-101. The integer text -0 reads as plain zero because an integer
    // has no signed zero, while -0.0 keeps its sign.
    const Case cases[] = {
        {"0.0000000407516410406296625e-324", 0.0},
        {"0e98", 0.0},
        {"0.000e300", 0.0},
        {"0e-99999999999999999999", 0.0},
        {"1.2345678901234567890e-330", 0.0},
        {"-1.2345678901234567890e-330", -0.0},
        {"1e-99999999999999999999", 0.0},
        {"2.4703282292062327e-324", 0.0}, // just below half the smallest double
        {"2.4703282292062328e-324", tiny},
        {"4.9406564584124654e-324", tiny},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"0.1e309", 1e308},
        {"9007199254740993.0", 9007199254740992.0}, // halfway: to even
        {"0." + std::string(500, '0') + "1e400", 1e-101},
        {"-0", 0.0},
        {"-0.0", -0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Document doc = Document::parse("[" + c.text + "]");
        ASSERT_TRUE(doc.ok()) << doc.error();
        // The fallback is a value that no case expects, so an element that is not read as a number
        // cannot pass for zero.
        const double read = doc.root()[0].asDouble(-7);
        // Compared as bits, because 0.0 == -0.0 would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(c.expected))
            << read;
    }
    // The scanner also gives up, cleanly, on two texts no writer produces: more than 308 digits
    // before the point, and an exponent past 308 on a zero.
    const std::string tooBig[] = {"1e309",
                                  "-1e309",
                                  "1.8e308",
                                  "1" + std::string(400, '0'),
                                  "1" + std::string(400, '0') + "e-400",
                                  "0e400"};
    // The sign and the form make no difference to the answer. The offset is 1 in each case: the
    // error points at the start of the number, just after the bracket, not at the digit or
    // exponent that went too far.
    for (const std::string& too : tooBig) {
        SCOPED_TRACE(too);
        const Document doc = Document::parse("[" + too + "]");
        EXPECT_FALSE(doc.ok());
        EXPECT_EQ(doc.error(), "Number too big to be stored in double at offset 1");
    }
}

// Doubles written by other programs, in every notation, read back to the same bits.
TEST(JsonReaderTest, RandomDoublesInAnyNotationReadBackBitForBit) {
    std::mt19937_64 random(77);
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than a random range, so that all magnitudes turn up, subnormal
        // numbers included.
        const auto d = std::bit_cast<double>(random());
        // Infinities and NaN have no JSON form.
        if (!std::isfinite(d))
            continue;
        // Seventeen significant digits are enough to identify any double. The last format prints
        // 41, more than needed, so the reader must also round correctly when given a long tail of
        // digits.
        for (const char* format : {"%.17g", "%.17E", "%.40e"}) {
            // The longest result, from the last format, has a sign, a digit, the point, 40
            // decimals and a five character exponent: 48 characters and the terminator, which fits
            // the buffer.
            std::snprintf(text, sizeof text, format, d);
            // A bare number is a complete document, so no brackets are needed.
            const Document doc = Document::parse(text);
            ASSERT_TRUE(doc.ok()) << text << ": " << doc.error();
            ASSERT_EQ(std::bit_cast<std::uint64_t>(doc.root().asDouble()),
                      std::bit_cast<std::uint64_t>(d))
                << text;
        }
    }
}

TEST(JsonReaderTest, IntegersPast64BitsReadAsDoublesOnly) {
    const Document doc = Document::parse("[123456789012345678901234567890]");
    ASSERT_TRUE(doc.ok()) << doc.error();
    // The value is whole but has 30 digits, while 64 bits hold at most 20. The integer getter
    // answers its fallback instead of a wrapped or clamped number; the double getter still gives
    // the nearest double.
    EXPECT_EQ(doc.root()[0].asInt64(-1), -1);
    EXPECT_EQ(doc.root()[0].asDouble(), 123456789012345678901234567890.0);
}

TEST(JsonReaderTest, NestingUpToTheLimitIsAccepted) {
    const std::size_t depth = Document::kMaxDepth;
    const Document deepest = Document::parse(std::string(depth, '[') + std::string(depth, ']'));
    EXPECT_TRUE(deepest.ok()) << deepest.error();
    // The brackets balance, so depth is the only thing that can be wrong: with the limit at 1024,
    // this text opens 1025 arrays.
    const Document tooDeep =
        Document::parse(std::string(depth + 1, '[') + std::string(depth + 1, ']'));
    EXPECT_FALSE(tooDeep.ok());
}

TEST(JsonReaderTest, WrongTypesAndMissingValuesAnswerTheFallback) {
    const Document doc =
        Document::parse(R"({"int":7,"whole":7.0,"half":7.5,"big":3000000000,"text":"7","yes":true,)"
                        R"("none":null,"list":[1,2],"record":{"a":1},"huge":1e300})");
    ASSERT_TRUE(doc.ok()) << doc.error();
    const Value root = doc.root();

    EXPECT_EQ(root["int"].asInt(-1), 7);
    // Whole numbers count as integers however they are written, so 7.0 gives 7. A fraction is not
    // rounded, and 7.5 below gives the fallback.
    EXPECT_EQ(root["whole"].asInt(-1), 7);
    EXPECT_EQ(root["half"].asInt(-1), -1);
    // Above 2147483647, the largest int, so it is refused here and accepted by the 64-bit getter
    // on the next line.
    EXPECT_EQ(root["big"].asInt(-1), -1);
    EXPECT_EQ(root["big"].asInt64(-1), 3000000000);
    // Nothing is converted between kinds: the text "7", true and null are not numbers, and they
    // answer just as a missing key does.
    EXPECT_EQ(root["text"].asInt(-1), -1);
    EXPECT_EQ(root["yes"].asInt(-1), -1);
    EXPECT_EQ(root["none"].asInt(-1), -1);
    EXPECT_EQ(root["missing"].asInt(-1), -1);
    // Fits a double but not a float, so narrowing answers the fallback rather than infinity.
    EXPECT_EQ(root["huge"].asFloat(-1), -1);
    // Read as a double this text is slightly above the largest float, yet it rounds to that float.
    // A plain range check on the double would refuse it.
    EXPECT_EQ(Document::parse("3.4028235e38").root().asFloat(),
              std::numeric_limits<float>::max()); // the shortest text of the largest float
    // Halfway between the largest float and the next power of two, where rounding goes to
    // infinity. This is the first value that has to be refused.
    EXPECT_EQ(Document::parse("3.4028235677973366e38").root().asFloat(-1), -1);
    EXPECT_EQ(root["huge"].asDouble(), 1e300);
    EXPECT_EQ(root["half"].asFloat(), 7.5f);
    EXPECT_TRUE(root["whole"].isInt());
    EXPECT_FALSE(root["half"].isInt());

    EXPECT_EQ(root["int"].asString("fb"), "fb");
    EXPECT_EQ(root["text"].asString("fb"), "7");
    // Neither a nonzero number nor a nonempty text counts as a truth value; both of these answers
    // are the fallbacks.
    EXPECT_FALSE(root["int"].asBool(false));
    EXPECT_TRUE(root["text"].asBool(true));

    // Asking an object for an index, an array for a key, or a scalar for either.
    EXPECT_TRUE(root[0].isNull());
    EXPECT_TRUE(root["list"]["a"].isNull());
    EXPECT_TRUE(root["list"][2].isNull());
    // A negative index is simply out of range; it does not count from the end.
    EXPECT_TRUE(root["list"][-1].isNull());
    EXPECT_EQ(root["list"][1].asInt(), 2);
    // A failed lookup gives a null value that can be looked up again, so a long path needs only
    // one check at its end.
    EXPECT_TRUE(root["int"]["a"][3]["b"].isNull());
    EXPECT_EQ(root["int"].size(), 0u);
    EXPECT_EQ(root["list"].size(), 2u);
    EXPECT_EQ(root["record"].size(), 1u);
    // The way to tell a member that is present but null from one that is absent, since both read
    // as null.
    EXPECT_TRUE(root.has("none"));
    EXPECT_FALSE(root.has("missing"));
    // An array has no keys, so "0" is not taken as an index.
    EXPECT_FALSE(root["list"].has("0"));

    // Walking a value as the wrong kind visits nothing. An object offers no elements even though
    // it has a member with the value 1, which would have made the sum nonzero.
    int visited = 0;
    for (const auto& member : root["list"].members())
        visited += static_cast<int>(member.key.size());
    for (Value element : root["record"].elements())
        visited += element.asInt();
    for (Value element : root["missing"].elements())
        visited += element.asInt();
    EXPECT_EQ(visited, 0);
}

TEST(JsonReaderTest, LargeIntegersAndFloatsRoundTripExactly) {
    Writer out;
    out.beginArray();
    out.value(std::numeric_limits<std::int64_t>::min());
    out.value(std::numeric_limits<std::int64_t>::max());
    out.value(std::numeric_limits<std::uint64_t>::max());
    // If integers passed through a double on the way out or in, this one would come back as
    // 9007199254740992.
    out.value(std::int64_t{9007199254740993}); // 2^53 + 1: not a double
    out.value(std::numeric_limits<double>::max());
    out.value(std::numeric_limits<double>::denorm_min());
    out.value(-0.0);
    out.endArray();
    const Document doc = Document::parse(out.take());
    ASSERT_TRUE(doc.ok()) << doc.error();
    const Value list = doc.root();

    EXPECT_EQ(list[0].asInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(list[1].asInt64(), std::numeric_limits<std::int64_t>::max());
    // The largest unsigned value is well formed but past the signed range, so only the double
    // getter can give it, rounded to 2^64.
    EXPECT_EQ(list[2].asInt64(-1), -1); // does not fit
    EXPECT_EQ(list[2].asDouble(), 18446744073709551615.0);
    EXPECT_EQ(list[3].asInt64(), 9007199254740993);
    EXPECT_EQ(list[4].asDouble(), std::numeric_limits<double>::max());
    EXPECT_EQ(list[5].asDouble(), std::numeric_limits<double>::denorm_min());
    // The fallback is positive, so a value that failed to read cannot pass as negative zero.
    EXPECT_TRUE(std::signbit(list[6].asDouble(1)));
}

TEST(JsonReaderTest, RandomFloatsAndDoublesReadBackBitForBit) {
    std::mt19937_64 random(20240601);
    std::vector<float> floats;
    std::vector<double> doubles;
    while (floats.size() < 20000) {
        // The cast keeps the low 32 bits, so all float bit patterns are possible. The double takes
        // a fresh random number.
        const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        const auto d = std::bit_cast<double>(random());
        // Each list skips its own infinities and NaNs, so the two may differ in length; the loop
        // ends on the floats alone.
        if (std::isfinite(f))
            floats.push_back(f);
        if (std::isfinite(d))
            doubles.push_back(d);
    }
    Writer out;
    out.beginObject();
    out.key("f");
    out.beginArray();
    for (float f : floats)
        out.value(f);
    out.endArray();
    out.key("d");
    out.beginArray();
    for (double d : doubles)
        out.value(d);
    out.endArray();
    out.endObject();

    const Document doc = Document::parse(out.take());
    ASSERT_TRUE(doc.ok()) << doc.error();
    std::size_t i = 0;
    for (Value v : doc.root()["f"].elements()) {
        // The writer uses the shortest text for the float, which as a double is often another
        // number. It must still narrow back to the same float.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(v.asFloat()),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
        ++i;
    }
    // Catches an array that ended early, which the loop alone would not notice.
    EXPECT_EQ(i, floats.size());
    i = 0;
    for (Value v : doc.root()["d"].elements()) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(v.asDouble()),
                  std::bit_cast<std::uint64_t>(doubles[i]))
            << doubles[i];
        ++i;
    }
    EXPECT_EQ(i, doubles.size());
}

TEST(JsonReaderTest, StringsWithEscapesAndUtf8ReadBackExactly) {
    // The third text states its length of 12 because a literal passed alone would be cut at the
    // zero byte.
    const std::string texts[] = {
        "quote \" backslash \\ slash /",
        "line\nfeed\ttab\rreturn\bback\fform",
        std::string("nul \0 inside", 12),
        "\x01\x1F control",
        "é ♠♥♦♣ 漢字 🂡 😀",
    };
    Writer out;
    out.beginObject();
    // Each text is used as key and as value, since both go through escaping and decoding.
    for (const std::string& text : texts)
        out.field(text, text);
    out.endObject();
    const Document doc = Document::parse(out.take());
    ASSERT_TRUE(doc.ok()) << doc.error();

    std::size_t i = 0;
    for (const auto& [key, value] : doc.root().members()) {
        EXPECT_EQ(key, texts[i]);
        EXPECT_EQ(value.asString(), texts[i]);
        ++i;
    }
    EXPECT_EQ(i, std::size(texts));

    // Escapes written by other programs decode too.
    const Document escaped = Document::parse(R"(["\u00e9\u2660\ud83d\ude00\/\u0000"])");
    ASSERT_TRUE(escaped.ok()) << escaped.error();
    // The surrogate pair becomes one four byte character. The length of 11 is 2 + 3 + 4 + 1 for
    // the visible characters and 1 for the zero byte, which a plain literal would lose.
    EXPECT_EQ(escaped.root()[0].asString(), std::string_view("é♠😀/\0", 11));
}

// The one-pass record reader converts the plainest numbers itself and the rest through
// parseNumber; either way it must give what parseNumber gives, bit for bit, and refuse what no
// JSON number is.
TEST(JsonReaderTest, TheOnePassReaderReadsEveryNumberAsTheDocumentReaderDoes) {
    // Reads one text both ways and compares every part of the result. An assertion in here leaves
    // only this lambda, so the loops below carry on with the next text.
    auto expectSame = [](const std::string& text) {
        SCOPED_TRACE(text);
        JsonRecord::Text::Scanner scanner(text);
        ParsedNumber read;
        // Both halves are needed: number() reads from the front, and finished() shows that nothing
        // was left behind it.
        const bool taken = scanner.number(read) && scanner.finished();
        const ParsedNumber expected = parseNumber(text);
        // The scanner may refuse only what parseNumber calls too big, and must refuse that.
        ASSERT_EQ(taken, expected.kind != ParsedNumber::TooBig);
        if (!taken)
            return;
        ASSERT_EQ(read.kind, expected.kind);
        // All three fields are compared whatever the kind, so the two readers must also agree on
        // the fields that the kind does not use.
        EXPECT_EQ(read.int64, expected.int64);
        EXPECT_EQ(read.uint64, expected.uint64);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.real),
                  std::bit_cast<std::uint64_t>(expected.real));
    };
    // Chosen around the places where a conversion changes course: the ends of the 32-bit and
    // 64-bit ranges with their next neighbours, digit counts near what a double holds exactly,
    // signed zeros, and exponents near both ends of the double range.
    const char* edges[] = {"0",
                           "-0",
                           "0.0",
                           "-0.0",
                           "7",
                           "-7",
                           "28.5",
                           "-28.5",
                           "490.24",
                           "0.1",
                           "0.30000000000000004",
                           "123456789012345678",
                           "-123456789012345678",
                           "1234567890123456789",
                           "9223372036854775807",
                           "-9223372036854775808",
                           "9223372036854775808",
                           "18446744073709551615",
                           "18446744073709551616",
                           "123456789012345678901234567890",
                           "999999999999999.9",
                           "99999999999999.99",
                           "9999999999999999",
                           "0.000000000000001",
                           "1.00000000000000000001",
                           "9007199254740993.0",
                           "4.9406564584124654e-324",
                           "1e-400",
                           "-1e-400",
                           "1e400",
                           "1e308",
                           "1.7976931348623157e308",
                           "1.8e308",
                           "1E5",
                           "1e+5",
                           "1e-5",
                           "0e98",
                           "3.4028235e38",
                           "2147483647",
                           "2147483648",
                           "-2147483649"};
    for (const char* text : edges)
        expectSame(text);
    // Small in value but long in digits: 1e-31 spelled out without an exponent.
    expectSame("0." + std::string(30, '0') + "1");
    std::mt19937_64 random(31337);
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        const auto d = std::bit_cast<double>(random());
        const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // An amount with two decimals from -10000.00 to 9999.99, the plain kind of number; 1234567
        // becomes 12345.67 - 10000 = 2345.67.
        const double scaled = static_cast<double>(random() % 2000000) / 100.0 - 10000.0;
        if (std::isfinite(d))
            for (const char* format : {"%.17g", "%.15g", "%.3e"}) {
                // The shorter formats do not have to give d back, only the same result from both
                // readers. Near the largest double they can even round up past it, and then both
                // must refuse.
                std::snprintf(text, sizeof text, format, d);
                expectSame(text);
            }
        if (std::isfinite(f)) {
            // Nine digits identify any float.
            std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
            expectSame(text);
        }
        std::snprintf(text, sizeof text, "%.2f", scaled);
        expectSame(text);
        // Shifting by 0 to 63 bits gives integers of every length with their sign kept; at 63 only
        // 0 and -1 are left.
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(random()) >> (i % 64));
        expectSame(text);
    }
    // Numbers parseNumber reads but the document reader refuses as too big.
    for (const std::string& refused :
         {std::string("0e400"), std::string("0.5e+309"), "1" + std::string(400, '0') + "e-400",
          "1" + std::string(400, '0') + ".5"}) {
        // Here the scanner is held to the document reader's answer, so these texts are checked
        // outside expectSame. The first is zero in value and is still refused for its exponent.
        SCOPED_TRACE(refused);
        EXPECT_FALSE(Document::parse("[" + refused + "]").ok());
        JsonRecord::Text::Scanner scanner(refused);
        ParsedNumber read;
        EXPECT_FALSE(scanner.number(read));
    }
    // Not numbers at all, or not one number.
    for (const char* broken : {"", "-", "+1", ".5", "1.", "1e", "1e+", "01", "-01", "1.5.2", "0x10",
                               "1 2", "Infinity", "NaN"}) {
        SCOPED_TRACE(broken);
        JsonRecord::Text::Scanner scanner(broken);
        ParsedNumber read;
        // The scanner may accept a leading part, such as the 1 in "1 2", so a text counts as
        // refused when either call says no.
        EXPECT_FALSE(scanner.number(read) && scanner.finished());
    }
}

} // namespace
} // namespace Engine::Json
