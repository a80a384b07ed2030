// The launcher start-up table, natively and under Wine: the launcher's time
// to its first presented frame against three floors, measured in alternating
// rounds (each round a few runs of every program in turn, so that a change in
// the machine's load falls on all of them alike), and the programs' peak
// memory. Every figure is a median (statistics.h), printed beside its goal
// (goals.h) where it has one.
//
// The floors (bench/launcher/floor_window.cpp) separate three costs: the
// graphics driver's first textured draw (textured floor / floor), the
// launcher's pictures (picture floor / textured floor) and what the launcher
// does around them (launcher / picture floor).
#pragma once

#include "hyperfine_export.h"

#include <array>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace bench::report {

/// The programs of the start-up benchmark, by their names in hyperfine's
/// export (--command-name) and in the peak files, in the table's order.
inline constexpr std::array<const char*, 4> startupPrograms{"launcher", "floor-pictures", "floor-textured",
                                                            "floor"};

/// One round: each program's run times in seconds, by its name.
using Round = RunTimes;

/// A ratio of two programs' times taken round by round.
struct RoundsRatio {
    std::vector<double> perRound; ///< each round's ratio of the two medians, in round order
    double median = 0;            ///< the median of perRound
};

/// The ratio of the times of `over` to those of `under`: in each round the
/// ratio of their medians, and the median of those ratios. Throws
/// std::invalid_argument when there is no round or a round lacks runs of
/// either program.
RoundsRatio roundsRatio(const std::vector<Round>& rounds, const std::string& over, const std::string& under);

/// Peak resident memory per run, in KiB, by program name; a program without
/// an entry was not measured.
using Peaks = std::map<std::string, std::vector<double>>;

/// Each round's medians, the programs' medians over the rounds (and their
/// peak memory when measured), then the ratios and differences beside their
/// goals. Throws std::invalid_argument when there is no round or a round
/// lacks runs of one of the startupPrograms.
std::string startupReport(const std::vector<Round>& rounds, const Peaks& peaks = {});

/// Reads numbers written one per line (blank lines are skipped), as GNU time
/// appends them. Throws std::runtime_error on a line that is not a number.
std::vector<double> readSamples(std::istream& lines);

} // namespace bench::report
