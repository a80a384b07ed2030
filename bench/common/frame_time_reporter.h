// A Google Benchmark reporter that keeps each benchmark's time per frame from
// every repetition (--benchmark_repetitions) and prints nothing of its own
// but the machine's context; the program prints its table from the medians
// (statistics.h). The library's own aggregates (its mean, median, ...) are
// not used, so every figure is summed up by one rule.
#pragma once

#include "statistics.h"

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

/// Wall-clock and CPU time of one frame, in the benchmark's time unit.
struct FrameTime {
    double real = 0; ///< wall-clock time
    double cpu = 0;  ///< CPU time of the benchmark's thread
};

/// Whether a run measured nothing because it failed or was skipped, and
/// why. Google Benchmark 1.8 replaced the run's error flag and message by
/// the reason it was skipped (none, a message or an error) and its message,
/// and has no version macro to tell.
template <typename RunRecord>
bool measuredNothing(const RunRecord& run)
{
    if constexpr (requires { run.skipped; })
        return static_cast<int>(run.skipped) != 0; // 0: not skipped
    else
        return run.error_occurred;
}

template <typename RunRecord>
std::string whyNothingWasMeasured(const RunRecord& run)
{
    if constexpr (requires { run.skip_message; })
        return run.skip_message;
    else
        return run.error_message;
}

/// Keeps the time per frame of every repetition of every benchmark.
class FrameTimeReporter : public benchmark::BenchmarkReporter {
public:
    /// Prints the machine's context (CPUs, load average) to the error stream.
    bool ReportContext(const Context& context) override
    {
        PrintBasicContext(&GetErrorStream(), context);
        return true;
    }

    /// Keeps the repetitions' times and counters; prints a failed one's error.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            Results& results = results_[run.run_name.function_name];
            if (measuredNothing(run)) {
                GetErrorStream() << run.run_name.function_name << ": " << whyNothingWasMeasured(run) << '\n';
                results.failed = true;
                continue;
            }
            results.real.push_back(run.GetAdjustedRealTime());
            results.cpu.push_back(run.GetAdjustedCPUTime());
            for (const auto& [counter, value] : run.counters)
                results.counters[counter] = value.value;
        }
    }

    /// The median time per frame of the benchmark `name` over its
    /// repetitions; nothing when it did not run or a repetition failed.
    std::optional<FrameTime> median(const std::string& name) const
    {
        const auto found = results_.find(name);
        if (found == results_.end() || found->second.failed || found->second.real.empty())
            return std::nullopt;
        return FrameTime{bench::median(found->second.real), bench::median(found->second.cpu)};
    }

    /// How many repetitions of the benchmark `name` gave a time.
    std::size_t repetitions(const std::string& name) const
    {
        const auto found = results_.find(name);
        return found == results_.end() ? 0 : found->second.real.size();
    }

    /// The counter `counter` of the benchmark `name` as its last repetition
    /// set it, or 0.
    double counter(const std::string& name, const std::string& counter) const
    {
        const auto found = results_.find(name);
        if (found == results_.end())
            return 0;
        const auto value = found->second.counters.find(counter);
        return value == found->second.counters.end() ? 0 : value->second;
    }

private:
    // One benchmark's repetitions.
    struct Results {
        std::vector<double> real;
        std::vector<double> cpu;
        std::map<std::string, double> counters;
        bool failed = false;
    };
    std::map<std::string, Results> results_;
};

} // namespace bench
