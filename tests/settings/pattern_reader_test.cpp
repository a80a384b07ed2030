// The pattern reader: integers in every base, blanks, mismatches and the
// position where each match leaves the reader.
#include "pattern_reader.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct IntegerCase {
    const char* text;
    int stored;          // values stored by "%i"
    std::int32_t value;  // the value when one was stored
    std::size_t consumed;
};

class IntegerReading : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerReading, ReadsTheNumberAndStopsAfterIt)
{
    const IntegerCase& c = GetParam();
    std::int32_t value = -7777;
    PatternReader reader(c.text);
    EXPECT_EQ(reader.match("%i", {&value}), c.stored);
    EXPECT_EQ(value, c.stored ? c.value : -7777) << "an unread number leaves its target alone";
    EXPECT_EQ(reader.consumed(), c.consumed);
}

INSTANTIATE_TEST_SUITE_P(Bases, IntegerReading, ::testing::Values(
    IntegerCase{"1280", 1, 1280, 4},
    IntegerCase{"-1", 1, -1, 2},
    IntegerCase{"+640x", 1, 640, 4},
    IntegerCase{" \t\r\n 42", 1, 42, 7},
    IntegerCase{"0x1F", 1, 31, 4},
    IntegerCase{"0X1f", 1, 31, 4},
    IntegerCase{"-0x10", 1, -16, 5},
    IntegerCase{"017", 1, 15, 3},
    IntegerCase{"08", 1, 0, 1},            // 8 is no octal digit: the lone 0 is read
    IntegerCase{"0x", 1, 0, 1},            // "0x" without a hex digit is 0, x unread
    IntegerCase{"0xg", 1, 0, 1},
    IntegerCase{"0", 1, 0, 1},
    IntegerCase{"2147483647", 1, INT32_MAX, 10},
    IntegerCase{"-2147483648", 1, INT32_MIN, 11},
    IntegerCase{"2147483648", 0, 0, 10},   // out of range: consumed, not stored
    IntegerCase{"-2147483649", 0, 0, 11},
    IntegerCase{"99999999999999999999999", 0, 0, 23},
    IntegerCase{"0x100000000", 0, 0, 11},
    IntegerCase{"x", 0, 0, 0},
    IntegerCase{"", 0, 0, 0},
    IntegerCase{"-", 0, 0, 0},
    IntegerCase{"  ", 0, 0, 2}));

TEST(PatternMatching, OrdinaryCharactersMatchExactlyAndStopAtTheFirstDifference)
{
    std::int32_t value = 5;
    PatternReader reader("Fullscreen;1");
    EXPECT_EQ(reader.match("Fullscreen:%i", {&value}), 0);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(reader.consumed(), 10u) << "the matched prefix stays consumed, the ';' unread";

    PatternReader caseSensitive("fullscreen:1");
    EXPECT_EQ(caseSensitive.match("Fullscreen:%i", {&value}), 0);
    EXPECT_EQ(caseSensitive.consumed(), 0u);
}

TEST(PatternMatching, BlankInPatternSkipsAnyRunOfBlanksIncludingNone)
{
    PatternReader reader("a\r\n\r\n\t b" "c");
    EXPECT_EQ(reader.match("a\r\n", {}), 0);
    EXPECT_EQ(reader.consumed(), 7u);
    EXPECT_EQ(reader.match(" b", {}), 0);
    EXPECT_EQ(reader.consumed(), 8u) << "an empty run of blanks matches too";
}

TEST(PatternMatching, ValuesAreStoredAsSoonAsReadEvenWhenTheMatchFailsLater)
{
    std::int32_t width = 0, height = 0;
    EXPECT_EQ(scanPattern("1920 x 1080", "%ix%i", {&width, &height}), 1);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 0);

    EXPECT_EQ(scanPattern("640x 480", "%ix%i", {&width, &height}), 2);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST(PatternMatching, OutOfRangeNumberIsSkippedAndTheMatchGoesOn)
{
    std::int32_t width = 1, height = 2;
    EXPECT_EQ(scanPattern("99999999999x1080", "%ix%i", {&width, &height}), 1);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1080);
}

TEST(PatternMatching, SkipLineMovesPastTheNextLineFeed)
{
    PatternReader reader("bad line\r\n640x480");
    reader.skipLine();
    EXPECT_EQ(reader.consumed(), 10u);
    reader.skipLine();
    EXPECT_TRUE(reader.atEnd());
}

} // namespace
