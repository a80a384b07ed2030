// The pattern reader: integers in every base, blanks, mismatches and the
// position where each match leaves the reader.
#include "settings/pattern_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <ostream>
#include <string>

namespace {

using namespace settings;

// What a target holds before a match; a target the match never stores into
// still holds it afterwards.
constexpr std::int32_t untouched = -7777;

// One match from the start of a text, and what it must leave behind.
struct MatchCase {
    const char* name;
    const char* text;
    const char* pattern;
    int stored;                          // how many values the match stores
    std::array<std::int32_t, 2> targets; // both targets after the match
    std::size_t consumed;                // where the reader stands after it
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

// A "%i" case: `value` is what the one target holds when a number was stored.
constexpr MatchCase integer(const char* name, const char* text, int stored, std::int32_t value,
                            std::size_t consumed)
{
    return {name, text, "%i", stored, {stored == 1 ? value : untouched, untouched}, consumed};
}

class Matching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Matching, StoresWhatItReadsAndStopsWhereTheMatchEnds)
{
    const MatchCase& c = GetParam();
    std::array<std::int32_t, 2> targets{untouched, untouched};
    PatternReader reader(c.text);
    EXPECT_EQ(reader.match(c.pattern, {&targets[0], &targets[1]}), c.stored);
    EXPECT_EQ(targets, c.targets);
    EXPECT_EQ(reader.consumed(), c.consumed);

    // scanPattern is the same match, made on a reader of its own.
    std::array<std::int32_t, 2> scanned{untouched, untouched};
    EXPECT_EQ(scanPattern(c.text, c.pattern, {&scanned[0], &scanned[1]}), c.stored);
    EXPECT_EQ(scanned, c.targets);
}

// "%i" alone: every base, signs, blanks, the 32-bit range, and no number.
INSTANTIATE_TEST_SUITE_P(
    Integers, Matching,
    ::testing::Values(integer("decimal", "1280", 1, 1280, 4), integer("minus_sign", "-1", 1, -1, 2),
                      integer("plus_sign_then_other_text", "+640x", 1, 640, 4),
                      integer("blanks_before_the_number", " \t\r\n 42", 1, 42, 7),
                      integer("hex_lower_case", "0x1F", 1, 31, 4),
                      integer("hex_upper_case", "0X1f", 1, 31, 4),
                      integer("negative_hex", "-0x10", 1, -16, 5), integer("octal", "017", 1, 15, 3),
                      integer("eight_is_no_octal_digit_so_the_lone_zero_is_read", "08", 1, 0, 1),
                      integer("zero_x_without_a_hex_digit_is_zero_and_x_unread", "0x", 1, 0, 1),
                      integer("zero_x_before_a_non_hex_letter_is_zero", "0xg", 1, 0, 1),
                      integer("zero", "0", 1, 0, 1),
                      integer("largest_32_bit_value", "2147483647", 1, INT32_MAX, 10),
                      integer("smallest_32_bit_value", "-2147483648", 1, INT32_MIN, 11),
                      integer("one_past_the_largest_is_consumed_not_stored", "2147483648", 0, 0, 10),
                      integer("one_below_the_smallest_is_consumed_not_stored", "-2147483649", 0, 0, 11),
                      integer("far_too_many_digits", "99999999999999999999999", 0, 0, 23),
                      integer("hex_past_32_bits", "0x100000000", 0, 0, 11), integer("letter", "x", 0, 0, 0),
                      integer("empty_text", "", 0, 0, 0), integer("sign_without_digits", "-", 0, 0, 0),
                      integer("blanks_only", "  ", 0, 0, 2)),
    [](const auto& info) { return std::string(info.param.name); });

// Ordinary characters around numbers, as in settings.txt and list entries.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Matching,
    ::testing::Values(
        MatchCase{"key_and_value", "Fullscreen:1", "Fullscreen:%i", 1, {1, untouched}, 12},
        MatchCase{"first_different_character_stays_unread",
                  "Fullscreen;1",
                  "Fullscreen:%i",
                  0,
                  {untouched, untouched},
                  10},
        MatchCase{"ordinary_characters_are_case_sensitive",
                  "fullscreen:1",
                  "Fullscreen:%i",
                  0,
                  {untouched, untouched},
                  0},
        MatchCase{"a_value_is_stored_even_when_the_match_fails_later",
                  "1920 x 1080",
                  "%ix%i",
                  1,
                  {1920, untouched},
                  4},
        MatchCase{"blanks_before_the_second_number_are_skipped", "640x 480", "%ix%i", 2, {640, 480}, 8},
        MatchCase{"an_out_of_range_number_is_skipped_and_the_match_goes_on",
                  "99999999999x1080",
                  "%ix%i",
                  1,
                  {untouched, 1080},
                  16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatternMatching, EachMatchStartsWhereThePreviousOneStopped)
{
    // A blank in the pattern skips any run of blanks, and an empty run too.
    PatternReader reader("a\r\n\r\n\t b"
                         "c");
    EXPECT_EQ(reader.match("a\r\n", {}), 0);
    EXPECT_EQ(reader.consumed(), 7u);
    EXPECT_EQ(reader.match(" b", {}), 0);
    EXPECT_EQ(reader.consumed(), 8u) << "an empty run of blanks matches too";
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
