/*
 * Gives words to readNumber and readIndex and checks which come back as a value and which as an
 * empty optional. One list holds words that no type may take; the tables after it pair a word, and
 * for int and double its bounds, with the expected result. Both bounds count as inside the range.
 */
#include "app/script/CommandNumbers.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

using Cardora::App::readIndex;
using Cardora::App::readNumber;

namespace {

// Words no numeric argument takes, whatever its type and range.
constexpr const char* kNeverNumbers[] = {
    "",    " 1", "1 ",  "+1", "0x10", "0x1p3", "12abc", "1,5",      "1_000", "inf",
    "nan", "-",  "--1", ".",  "e5",   "1e",    "−1",    "infinity", "1\t",   "\n1",
};

} // namespace

TEST(CommandNumbers, MalformedWordsAreNoNumberOfAnyType) {
    // The entry −1 is written with the Unicode minus sign, so it is refused even by the types that
    // take negatives.
    for (const char* word : kNeverNumbers) {
        EXPECT_FALSE(readNumber<int>(word)) << "'" << word << "'";
        EXPECT_FALSE(readNumber<std::uint64_t>(word)) << "'" << word << "'";
        EXPECT_FALSE(readNumber<float>(word)) << "'" << word << "'";
        EXPECT_FALSE(readNumber<double>(word)) << "'" << word << "'";
    }
}

// The sign rule hangs on the lower bound, not on the value: -0 is refused within 0..10 although
// zero is in range, and reads as 0 within -5..5.
TEST(CommandNumbers, WholeNumbersKeepToTheirRangeAndTakeASignOnlyBelowZero) {
    struct Case {
        const char* word;
        int lowest, highest;
        std::optional<int> value;
    } cases[] = {
        {"7", 0, 10, 7},
        {"007", 0, 10, 7},
        {"10", 0, 10, 10},
        {"11", 0, 10, std::nullopt},
        {"-0", 0, 10, std::nullopt}, // a sign where no negative is meant
        {"-1", 0, 10, std::nullopt},
        {"-0", -5, 5, 0},
        {"-5", -5, 5, -5},
        {"-6", -5, 5, std::nullopt},
        {"1.0", 0, 10, std::nullopt},
        {"1e1", 0, 100, std::nullopt},
        {"2147483647", std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max(),
         2147483647},
        {"2147483648", std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max(),
         std::nullopt},
        {"-2147483648", std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max(),
         std::numeric_limits<int>::lowest()},
        {"-2147483649", std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max(),
         std::nullopt},
    };
    // Comparing optionals checks acceptance and value at once: an empty result never equals a
    // number.
    for (const Case& c : cases)
        EXPECT_EQ(readNumber<int>(c.word, c.lowest, c.highest), c.value)
            << c.word << " in " << c.lowest << ".." << c.highest;
    EXPECT_EQ(readIndex("12"), 12);
    EXPECT_FALSE(readIndex("-0"));
    EXPECT_EQ(readNumber<std::uint64_t>("18446744073709551615"),
              std::numeric_limits<std::uint64_t>::max());
    // One past the largest value must be refused, not wrapped to 0; likewise -1 must not wrap to
    // the largest value.
    EXPECT_FALSE(readNumber<std::uint64_t>("18446744073709551616"));
    EXPECT_FALSE(readNumber<std::uint64_t>("-1"));
}

TEST(CommandNumbers, DecimalsAreFiniteAndWithinTheirRange) {
    struct Case {
        const char* word;
        double lowest, highest;
        // Equality is exact here; it holds because 0.5, 5 and 3600 have exact binary forms.
        std::optional<double> value;
    } cases[] = {
        {"0.5", 0, 3600, 0.5},
        {".5", 0, 3600, 0.5},
        {"5.", 0, 3600, 5.0},
        {"3600", 0, 3600, 3600.0},
        {"3.6e3", 0, 3600, 3600.0},
        {"3600.001", 0, 3600, std::nullopt},
        {"99999999", 0, 3600, std::nullopt},
        {"1.6e17", 0, 3600, std::nullopt},
        {"1e400", 0, 3600, std::nullopt}, // more than a double holds
        {"-0", 0, 3600, std::nullopt},
        {"-0.5", -1, 1, -0.5},
        {"-.5", -1, 1, -0.5},
        {"-inf", -1, 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readNumber<double>(c.word, c.lowest, c.highest), c.value)
            << c.word << " in " << c.lowest << ".." << c.highest;
}

TEST(CommandNumbers, AFloatIsWhatAFloatCanHold) {
    // The accepted 3.4028235e38 lies slightly above this value but is nearest to it, while 3.5e38
    // is too far off to round down.
    const float largest = std::numeric_limits<float>::max();
    struct Case {
        const char* word;
        std::optional<float> value;
    } cases[] = {
        {"0.5", 0.5f},
        {"-2.25", -2.25f},
        {"3.4028235e38", largest}, // rounds to the largest float
        {"-3.4028235e38", -largest},
        {"3.5e38", std::nullopt},
        {"1e39", std::nullopt},
        {"-1e39", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-50", 0.0f}, // too small to tell from zero: the nearest float
    };
    for (const Case& c : cases)
        EXPECT_EQ(readNumber<float>(c.word), c.value) << c.word;
    EXPECT_EQ(readNumber<float>("100000", -1e5f, 1e5f), 1e5f);
    // Floats near 100000 are 0.0078125 apart, so this word becomes about 100000.1016 and stays
    // distinguishable from the bound.
    EXPECT_FALSE(readNumber<float>("100000.1", -1e5f, 1e5f));
}
