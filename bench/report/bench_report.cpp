// Prints the launcher start-up tables of the benchmark run from the files
// that hyperfine and GNU time left (scripts/run-benchmarks.sh collects them).
//
//   quorvel_bench_report startup TIMES_JSON [PEAKS_FOLDER]
//     TIMES_JSON    hyperfine's JSON export (--export-json) of the commands
//                   named launcher, floor and floor-textured
//     PEAKS_FOLDER  files named launcher, floor and floor-textured, each
//                   with one peak resident size in KiB per line (GNU time's
//                   %M); without it the table has no memory row
//
//   quorvel_bench_report wine ROUND_JSON...
//     ROUND_JSON    hyperfine's JSON export of one round of the commands
//                   named launcher and floor, one file per round, in order
//
// Exits 1 when a file cannot be read or lacks a program's runs, 2 on a wrong
// command line.
#include "hyperfine_export.h"
#include "startup_report.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace bench::report;

// The whole content of a file. Throws std::runtime_error when it cannot be read.
std::string readFile(const std::filesystem::path& path)
{
    if (!std::filesystem::is_regular_file(path))
        throw std::runtime_error("no file " + path.string());
    std::ifstream file(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.is_open() || file.bad())
        throw std::runtime_error("cannot read " + path.string());
    return content;
}

// The runs of `command` in an export. Throws std::runtime_error when there are none.
std::vector<double> runsOf(const RunTimes& times, const std::string& command,
                           const std::filesystem::path& path)
{
    const auto found = times.find(command);
    if (found == times.end() || found->second.empty())
        throw std::runtime_error("no runs of \"" + command + "\" in " + path.string());
    return found->second;
}

// The peak sizes in the file `command` of `folder`. Throws
// std::runtime_error when it cannot be read or holds none.
std::vector<double> peaksOf(const std::filesystem::path& folder, const std::string& command)
{
    const std::filesystem::path path = folder / command;
    std::istringstream lines(readFile(path));
    std::vector<double> peaks = readSamples(lines);
    if (peaks.empty())
        throw std::runtime_error("no peak sizes in " + path.string());
    return peaks;
}

std::string startup(const std::vector<std::string>& files)
{
    const std::filesystem::path timesPath = files.at(0);
    const RunTimes times = readRunTimes(readFile(timesPath));
    StartupRuns runs;
    runs.launcherSeconds = runsOf(times, "launcher", timesPath);
    runs.floorSeconds = runsOf(times, "floor", timesPath);
    runs.texturedSeconds = runsOf(times, "floor-textured", timesPath);
    if (files.size() > 1) {
        runs.launcherKiB = peaksOf(files[1], "launcher");
        runs.floorKiB = peaksOf(files[1], "floor");
        runs.texturedKiB = peaksOf(files[1], "floor-textured");
    }
    return startupReport(runs);
}

std::string wine(const std::vector<std::string>& files)
{
    std::vector<WineRound> rounds;
    for (const std::filesystem::path path : files) {
        const RunTimes times = readRunTimes(readFile(path));
        rounds.push_back(WineRound{runsOf(times, "launcher", path), runsOf(times, "floor", path)});
    }
    return wineReport(rounds);
}

int usage()
{
    std::fprintf(stderr, "usage: quorvel_bench_report startup TIMES_JSON [PEAKS_FOLDER]\n"
                         "       quorvel_bench_report wine ROUND_JSON...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string table(argv[1]);
    const std::vector<std::string> files(argv + 2, argv + argc);
    if (!(table == "startup" && files.size() <= 2) && table != "wine")
        return usage();
    try {
        const std::string report = table == "startup" ? startup(files) : wine(files);
        std::fputs(report.c_str(), stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvel_bench_report: %s\n", error.what());
        return 1;
    }
}
