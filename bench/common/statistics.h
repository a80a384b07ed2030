// How every benchmark figure sums up repeated measurements: the median, with
// one rule for every count. The start-up reporter (bench/report) and the
// benchmark programs that repeat their measurements all use this header.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace bench {

/// The median of `values`: the middle value once sorted, or the mean of the
/// two middle values when their count is even. Throws std::invalid_argument
/// when there are none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        throw std::invalid_argument("the median of no values");
    // Sorted, the middle value (odd count) or the upper of the two middles.
    std::sort(values.begin(), values.end());
    const std::size_t upper = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[upper];
    return (values[upper - 1] + values[upper]) / 2;
}

/// The median of repeated measurements with their range.
struct Spread {
    double median = 0;     ///< by the rule of median() above
    double min = 0;        ///< the smallest value
    double max = 0;        ///< the largest value
    std::size_t count = 0; ///< how many values there were
};

/// The median, smallest and largest of `values`. Throws
/// std::invalid_argument when there are none.
inline Spread spread(const std::vector<double>& values)
{
    const double middle = median(values);
    const auto [smallest, largest] = std::minmax_element(values.begin(), values.end());
    return Spread{middle, *smallest, *largest, values.size()};
}

} // namespace bench
