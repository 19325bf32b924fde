// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The list sizes at which every benchmark that takes a size runs.
inline const std::vector<int64_t> kListSizes = {1000, 11000, 50000, 200000};

// The fitted exponent that a linear time stays below on this machine.
inline constexpr double kLinearGrowth = 1.15;
// N log N over the list sizes fits about 1.1 on its own.
inline constexpr double kLogLinearGrowth = 1.25;

inline benchmark::internal::Benchmark* AtListSizes(benchmark::internal::Benchmark* benchmark,
                                                   const std::vector<int64_t>& sizes = kListSizes) {
    for (const int64_t size : sizes) {
        benchmark->Arg(size);
    }
    return benchmark;
}

// Takes the benchmark options from the command line; false, once the
// unknown ones have been told, when there are others.
inline bool ReadBenchmarkOptions(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

// Shows the runs as usual and keeps each benchmark's wall time per iteration
// (the median of its repetitions when it has them), so that a target can be
// printed as a ratio to its baseline of the same run, and the growth with
// the list's size as the exponent of a power law fitted to the times.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Runs every benchmark registered, reporting to this.
    void RunAll() {
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) {
                continue;
            }
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            const std::string name = NameOf(run);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    m_medians[name] = seconds;
                }
            } else {
                m_seconds[name] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration of "Name" or "Name/size".
    std::optional<double> Seconds(const std::string& name) const {
        for (const auto* times : {&m_medians, &m_seconds}) {
            const auto found = times->find(name);
            if (found != times->end()) {
                return found->second;
            }
        }
        return std::nullopt;
    }

    // target 0: the ratio is printed for what it shows, with no target.
    void PrintRatio(const std::string& measured, const std::string& baseline,
                    const std::string& label, double target = 0) const {
        const std::optional<double> ratio = Ratio(measured, baseline);
        if (ratio) {
            std::printf("%s / %s: %.2fx%s\n", measured.c_str(), label.c_str(), *ratio,
                        Target(target).c_str());
        }
    }

    // The ratio at each list size, then how the measured time and its
    // baseline grow with the size.
    void PrintRatios(const std::string& measured, const std::string& baseline,
                     const std::string& label, double target, double growthLimit,
                     const std::vector<int64_t>& sizes = kListSizes) const {
        std::string ratios;
        for (const int64_t size : sizes) {
            const std::optional<double> ratio = Ratio(Sized(measured, size), Sized(baseline, size));
            if (ratio) {
                char text[64];
                std::snprintf(text, sizeof text, " %lld: %.2fx", static_cast<long long>(size),
                              *ratio);
                ratios += text;
            }
        }
        if (ratios.empty()) {
            return;
        }
        std::printf("%s / %s at%s%s\n", measured.c_str(), label.c_str(), ratios.c_str(),
                    Target(target).c_str());
        const std::optional<double> growth = Exponent(measured, sizes);
        const std::optional<double> baseGrowth = Exponent(baseline, sizes);
        if (growth && baseGrowth) {
            std::printf("  %s grows as N^%.2f (target below %.2f), %s as N^%.2f\n",
                        measured.c_str(), *growth, growthLimit, baseline.c_str(), *baseGrowth);
        }
    }

    // How the time of measured, less the baseline's, grows over the sizes:
    // what the work on the list adds to a fixed cost.
    void PrintGrowthBeyond(const std::string& measured, const std::string& baseline,
                           const std::vector<int64_t>& sizes, double growthLimit) const {
        const std::optional<double> base = Seconds(baseline);
        std::vector<std::pair<double, double>> points;
        for (const int64_t size : sizes) {
            const std::optional<double> time = Seconds(Sized(measured, size));
            if (base && time && *time > *base) {
                points.emplace_back(static_cast<double>(size), *time - *base);
            }
        }
        const std::optional<double> growth = Fit(points);
        if (growth && points.size() == sizes.size()) {
            std::printf("  %s beyond %s grows as N^%.2f over %lld to %lld (target below %.2f)\n",
                        measured.c_str(), baseline.c_str(), *growth,
                        static_cast<long long>(sizes.front()), static_cast<long long>(sizes.back()),
                        growthLimit);
        }
    }

    std::optional<double> Exponent(const std::string& name,
                                   const std::vector<int64_t>& sizes) const {
        std::vector<std::pair<double, double>> points;
        for (const int64_t size : sizes) {
            const std::optional<double> time = Seconds(Sized(name, size));
            if (time) {
                points.emplace_back(static_cast<double>(size), *time);
            }
        }
        return Fit(points);
    }

    static std::string Sized(const std::string& name, int64_t size) {
        return name + "/" + std::to_string(size);
    }

private:
    static std::string NameOf(const Run& run) {
        return run.run_name.args.empty() ? run.run_name.function_name
                                         : run.run_name.function_name + "/" + run.run_name.args;
    }

    std::optional<double> Ratio(const std::string& measured, const std::string& baseline) const {
        const std::optional<double> time = Seconds(measured);
        const std::optional<double> base = Seconds(baseline);
        if (!time || !base) {
            return std::nullopt;
        }
        return *time / *base;
    }

    static std::string Target(double target) {
        if (target <= 0) {
            return std::string();
        }
        char text[32];
        std::snprintf(text, sizeof text, " (target %.2fx)", target);
        return text;
    }

    // The least-squares slope of log time over log size.
    static std::optional<double> Fit(const std::vector<std::pair<double, double>>& points) {
        if (points.size() < 2) {
            return std::nullopt;
        }
        double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
        for (const auto& [size, time] : points) {
            const double x = std::log(size), y = std::log(time);
            sumX += x;
            sumY += y;
            sumXX += x * x;
            sumXY += x * y;
        }
        const double n = static_cast<double>(points.size());
        return (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
    }

    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_medians;
};
