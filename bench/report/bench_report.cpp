// Prints the launcher start-up tables of the benchmark run from the files
// that hyperfine, GNU time and the programs' start-up marks left
// (scripts/run-benchmarks.sh collects them).
//
//   quorvel_bench_report startup [--peaks PEAKS_FOLDER] ROUND_JSON...
//     ROUND_JSON    hyperfine's JSON export (--export-json) of one round of
//                   the commands named launcher, floor-pictures,
//                   floor-textured and floor; one file per round, in order
//                   (natively or under Wine alike)
//     PEAKS_FOLDER  files named as those commands, each with one peak
//                   resident size in KiB per line (GNU time's %M); without
//                   it the table has no memory figures
//
//   quorvel_bench_report phases LAUNCHER_FOLDER FLOOR_FOLDER
//     each folder   one file per run, with the standard error of one run of
//                   the launcher's or the picture floor's benchmark build,
//                   holding its start-up marks
//
// Exits 1 when a file cannot be read or lacks a program's runs, 2 on a wrong
// command line.
#include "hyperfine_export.h"
#include "startup_phases.h"
#include "startup_report.h"

#include <algorithm>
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

// The peak sizes of every program in `folder` that has a file there. Throws
// std::runtime_error when a file cannot be read or holds none.
Peaks peaksIn(const std::filesystem::path& folder)
{
    Peaks peaks;
    for (const char* program : startupPrograms) {
        const std::filesystem::path path = folder / program;
        if (!std::filesystem::exists(path))
            continue;
        std::istringstream lines(readFile(path));
        peaks[program] = readSamples(lines);
        if (peaks[program].empty())
            throw std::runtime_error("no peak sizes in " + path.string());
    }
    return peaks;
}

std::string startup(std::vector<std::string> arguments)
{
    // The peaks' folder first when given, then the rounds in order.
    Peaks peaks;
    if (arguments.size() >= 2 && arguments[0] == "--peaks") {
        peaks = peaksIn(arguments[1]);
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    std::vector<Round> rounds;
    for (const std::filesystem::path path : arguments) {
        try {
            rounds.push_back(readRunTimes(readFile(path)));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(path.string() + ": " + error.what());
        }
    }
    return startupReport(rounds, peaks);
}

// The phases of the runs whose marks are the files of `folder`, in name order.
PhaseTimes phasesIn(const std::filesystem::path& folder)
{
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error("no folder " + folder.string());
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::vector<Mark>> runs;
    for (const auto& file : files) {
        std::istringstream lines(readFile(file));
        runs.push_back(readMarks(lines));
    }
    try {
        return phaseTimes(runs);
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(folder.string() + ": " + error.what());
    }
}

std::string phases(const std::vector<std::string>& folders)
{
    return phasesReport(phasesIn(folders.at(0)), phasesIn(folders.at(1)));
}

int usage()
{
    std::fprintf(stderr, "usage: quorvel_bench_report startup [--peaks PEAKS_FOLDER] ROUND_JSON...\n"
                         "       quorvel_bench_report phases LAUNCHER_FOLDER FLOOR_FOLDER\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string table(argv[1]);
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    const bool startupLine = table == "startup" && !(arguments[0] == "--peaks" && arguments.size() < 3);
    const bool phasesLine = table == "phases" && arguments.size() == 2;
    if (!startupLine && !phasesLine)
        return usage();
    try {
        const std::string report = startupLine ? startup(arguments) : phases(arguments);
        std::fputs(report.c_str(), stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvel_bench_report: %s\n", error.what());
        return 1;
    }
}
