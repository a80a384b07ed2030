// Google Benchmark's console report, plus each benchmark's time per frame for
// the summary a benchmark prints after it: the median when the run was
// repeated (--benchmark_repetitions), else the single run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

/// Wall-clock and CPU time of one frame, in the benchmark's time unit.
struct FrameTime {
    double real = 0; ///< wall-clock time
    double cpu = 0;  ///< CPU time of the benchmark's thread
};

/// Whether a run measured nothing because it failed or was skipped. Google
/// Benchmark 1.8 replaced the run's error flag by the reason it was skipped
/// (none, a message or an error), and has no version macro to tell.
template <typename RunRecord>
bool measuredNothing(const RunRecord& run)
{
    if constexpr (requires { run.skipped; })
        return static_cast<int>(run.skipped) != 0; // 0: not skipped
    else
        return run.error_occurred;
}

/// The console reporter that also keeps the time per frame of each benchmark.
class FrameTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!measuredNothing(run) && (run.run_type == Run::RT_Iteration || median))
                times[run.run_name.function_name] =
                    FrameTime{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
    }

    /// Time per frame by benchmark name.
    std::map<std::string, FrameTime> times;
};
