// Reading every run's time from hyperfine's JSON export, and refusing text
// that is not a whole export.
#include "hyperfine_export.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using bench::report::readRunTimes;
using bench::report::RunTimes;

// An export as hyperfine 1.15 writes it, cut to two runs per command, with a
// command name that needs escapes and members the reader must step over.
constexpr const char* exportOfTwoCommands = R"({
  "results": [
    {
      "command": "floor \"textured\" \u00e9\ud83d\ude00",
      "mean": 0.2205,
      "stddev": null,
      "median": 2.205e-1,
      "user": 0.0023,
      "parameters": {"size": "684x468", "flags": [true, false, {"deep": []}]},
      "times": [
        0.221,
        0.22
      ],
      "exit_codes": [0, 0]
    },
    {
      "command": "launcher",
      "times": [0.242, 2.5E-1],
      "exit_codes": [0, 0]
    }
  ]
})";

// The text also holds a mean, a null deviation and nested parameters, which the reader must pass
// over without failing. Exact comparison of the doubles works because both sides parse to the
// nearest double, so 2.5E-1 equals 0.25.
TEST(HyperfineExport, GivesEachCommandsRunTimesInOrder)
{
    const RunTimes times = readRunTimes(exportOfTwoCommands);
    const RunTimes expected{{"floor \"textured\" \xc3\xa9\xf0\x9f\x98\x80", {0.221, 0.22}},
                            {"launcher", {0.242, 0.25}}};
    EXPECT_EQ(times, expected);
}

// An empty "times" array still enters the map, as a key with an empty vector.
TEST(HyperfineExport, KeepsACommandWithoutRuns)
{
    const RunTimes times = readRunTimes(R"({"results": [{"command": "floor", "times": []}]})");
    // This has to be an ASSERT: if the key were missing, at() below would throw instead of
    // reporting a plain failure.
    ASSERT_EQ(times.count("floor"), 1u);
    EXPECT_TRUE(times.at("floor").empty());
}

struct BadExport {
    // Becomes the end of the test's name, so it must be unique here and use only letters, digits
    // and underscores.
    const char* name;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct.
void PrintTo(const BadExport& c, std::ostream* out) { *out << c.name; }

class RefusedExport : public ::testing::TestWithParam<BadExport> {};

// The library's parse errors do not derive from std::runtime_error, so the cases with broken JSON
// pass only because the reader rethrows them as that type.
TEST_P(RefusedExport, Throws) { EXPECT_THROW(readRunTimes(GetParam().text), std::runtime_error); }

// Some texts fail in the JSON parser, others parse well and fail the reader's checks of shape,
// such as the repeated command. The control character case is not a raw string, so that a real tab
// reaches the parser; in a raw one, \t would be a valid escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedExport,
    ::testing::Values(
        BadExport{"empty", ""}, BadExport{"cutShort", R"({"results": [{"command": "a", "times": [0.1)"},
        BadExport{"noResults", R"({"other": 1})"}, BadExport{"notAnObject", R"([{"results": []}])"},
        BadExport{"resultsNotAnArray", R"({"results": {}})"},
        BadExport{"resultNotAnObject", R"({"results": [["a", [0.1]]]})"},
        BadExport{"commandNotAString", R"({"results": [{"command": 1, "times": [0.1]}]})"},
        BadExport{"timesNotAnArray", R"({"results": [{"command": "a", "times": 0.1}]})"},
        BadExport{"noTimes", R"({"results": [{"command": "a"}]})"},
        BadExport{"noCommand", R"({"results": [{"times": [0.1]}]})"},
        BadExport{"sameCommandTwice",
                  R"({"results": [{"command": "a", "times": [0.1]}, {"command": "a", "times": [0.2]}]})"},
        BadExport{"trailingComma", R"({"results": [{"command": "a", "times": [0.1,]}]})"},
        BadExport{"textAfterTheExport", R"({"results": []} x)"},
        BadExport{"malformedNumber", R"({"results": [{"command": "a", "times": [1.2.3]}]})"},
        BadExport{"timeNotANumber", R"({"results": [{"command": "a", "times": ["0.1"]}]})"},
        BadExport{"unknownWord", R"({"results": [], "x": nil})"},
        BadExport{"unknownEscape", R"({"results": [{"command": "a\x", "times": []}]})"},
        BadExport{"loneSurrogate", R"({"results": [{"command": "\ud83d", "times": []}]})"},
        BadExport{"controlCharacter", "{\"results\": [{\"command\": \"a\tb\", \"times\": []}]}"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
