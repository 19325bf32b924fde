#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Shows the runs as usual and keeps each benchmark's wall time per iteration,
// so that a target can be printed as a ratio to its baseline of the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                m_seconds[run.run_name.function_name] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const std::string& measured, const std::string& baseline,
                    const std::string& label, double target) const {
        const auto time = m_seconds.find(measured);
        const auto base = m_seconds.find(baseline);
        if (time != m_seconds.end() && base != m_seconds.end()) {
            std::printf("%s / %s: %.2fx (target %.1fx)\n", measured.c_str(), label.c_str(),
                        time->second / base->second, target);
        }
    }

private:
    std::map<std::string, double> m_seconds;
};
