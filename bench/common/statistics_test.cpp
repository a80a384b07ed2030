// The median rule every benchmark figure is summed up by, and the spread
// printed beside it.
#include "statistics.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

namespace {

struct MedianCase {
    // Ends the generated test's name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char* name;
    std::vector<double> values;
    double expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in MedianCase's namespace.
void PrintTo(const MedianCase& c, std::ostream* out) { *out << c.name; }

class MedianOf : public ::testing::TestWithParam<MedianCase> {};

TEST_P(MedianOf, IsTheMiddleOrTheMeanOfTheTwoMiddles)
{
    EXPECT_DOUBLE_EQ(bench::median(GetParam().values), GetParam().expected);
}

// evenWithEqualMiddles sorts to 0, 2, 2, 9 and gives (2 + 2) / 2 = 2; in outlierIgnored 9.5 would
// pull a mean to 2.06.
INSTANTIATE_TEST_SUITE_P(Counts, MedianOf,
                         ::testing::Values(MedianCase{"one", {5}, 5}, MedianCase{"two", {1, 2}, 1.5},
                                           MedianCase{"oddUnsorted", {3, 1, 2}, 2},
                                           MedianCase{"evenUnsorted", {4, 1, 3, 2}, 2.5},
                                           MedianCase{"evenWithEqualMiddles", {2, 9, 2, 0}, 2},
                                           MedianCase{"outlierIgnored", {0.2, 0.21, 9.5, 0.19, 0.2}, 0.2},
                                           MedianCase{"negative", {-1.5, 0.5}, -0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Median, OfNoValuesThrows) { EXPECT_THROW(bench::median({}), std::invalid_argument); }

TEST(Spread, GivesTheMedianRangeAndCountOfUnsortedValues)
{
    const std::vector<double> values{27.8, 23.1, 35.1, 30.0};
    const bench::Spread figures = bench::spread(values);
    // Sorted, the middles are 27.8 and 30.0, so (27.8 + 30.0) / 2, compared with tolerance for
    // rounding.
    EXPECT_DOUBLE_EQ(figures.median, 28.9);
    EXPECT_DOUBLE_EQ(figures.min, 23.1);
    EXPECT_DOUBLE_EQ(figures.max, 35.1);
    EXPECT_EQ(figures.count, 4u);
}

// The throw comes from median(), which spread() calls before it dereferences the iterators to the
// smallest and largest values.
TEST(Spread, OfNoValuesThrows) { EXPECT_THROW(bench::spread({}), std::invalid_argument); }

} // namespace
