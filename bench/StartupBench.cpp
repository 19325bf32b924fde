// SPDX-License-Identifier: GPL-3.0-or-later
// The program started as a whole process until its main window is first
// shown and painted, with the 62 demo birds and with 1,000 to 200,000
// birds, beside a Qt Widgets program that shows the same window and nothing
// of the program, built with the same flags; a one-label program is timed
// too, for what Qt needs for any window. All carry the same preloaded hook,
// which ends the process right after its first window is painted, so each
// start is timed from the fork to the exit, in wall and in CPU time, and the
// program holds no code for being measured. The starts of all the programs
// are interleaved, each start of the program is set against the baseline's
// starts nearest it in time, and the peak memory of a start with 200,000
// birds is set against the baseline's too.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/Answers.h"
#include "bench/PairedTimes.h"
#include "bench/RatioReporter.h"
#include "data/ListFile.h"
#include "platform/file/FileSystem.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

constexpr int kDemoBirds = 62;
constexpr int kBirdsForMemory = 200000;
// From this size on the start is mostly reading the list.
constexpr int kBirdsForGrowth = 11000;
constexpr double kMemoryTarget = 1.3;
// A start that paints nothing in this time has failed.
constexpr unsigned kGiveUpSeconds = 60;
// Where the hook writes the peak memory of the start.
constexpr int kReportFd = 3;
// Each repetition is a single start, so that the starts of all the programs
// are interleaved one by one and a busy moment of the machine, which may last
// longer than a few starts, falls on the baseline and the program alike.
constexpr int kStartsEach = 101;

struct SizeTarget {
    int birds;
    double target;  // in wall and CPU time; 0: measured for the growth alone
};
constexpr SizeTarget kSizes[] = {
    {kDemoBirds, 1.05}, {1000, 0}, {11000, 1.15}, {50000, 1.3}, {200000, 1.5},
};

// A home with the program's files as a user has them after the first
// start: the settings, the list of all birds and an empty catalogue, and an
// empty folder to start from.
class Home {
public:
    explicit Home(const CStockDataList& birds) {
        MakeFolders(InstallDir());
        MakeFolders(StartFolder());
        ::mkdir(RuntimeFolder().c_str(), 0700);
        std::ofstream(InstallDir() + "settings.txt", std::ios::binary) << "% Linnut\r\n"
                                                                       << StartFolder() << "\r\n";
        std::ofstream(InstallDir() + "kaikki1.txt", std::ios::binary);
        CStockDataList copy = birds;
        if (!WriteListFile(InstallDir() + "linnut1.txt", &copy)) {
            throw std::runtime_error("cannot write the list of all birds");
        }
    }

    std::string HomeFolder() const { return m_temp.Folder() + "home/"; }
    std::string DataHome() const { return m_temp.Folder() + "data/"; }
    std::string InstallDir() const { return DataHome() + "Tirlitti/"; }
    std::string StartFolder() const { return m_temp.Folder() + "start/"; }
    std::string RuntimeFolder() const { return m_temp.Folder() + "run/"; }

private:
    TempFolder m_temp;
};

struct Start {
    bool painted = false;
    std::chrono::steady_clock::time_point begin;
    double seconds = 0;
    double cpuSeconds = 0;  // of all its threads, in the user's code and the kernel's
    long peakKiB = 0;
};

// The environment of a start: this one's, with the home and the hook, on the
// offscreen platform unless another one is asked for.
std::vector<std::string> EnvironmentFor(const Home& home) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "HOME" && name != "XDG_DATA_HOME" && name != "XDG_RUNTIME_DIR" &&
            name != "LD_PRELOAD") {
            environment.push_back(entry);
        }
    }
    environment.push_back("HOME=" + home.HomeFolder());
    environment.push_back("XDG_DATA_HOME=" + home.DataHome());
    environment.push_back("XDG_RUNTIME_DIR=" + home.RuntimeFolder());
    environment.push_back(std::string("LD_PRELOAD=") + FIRST_PAINT_HOOK);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        environment.push_back("QT_QPA_PLATFORM=offscreen");
    }
    return environment;
}

// The hook's report of the peak memory, as "KiB\n"; 0 when there is none.
long ReadPeak(int fd) {
    std::string text;
    char buffer[64];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(got));
    }
    return std::atol(text.c_str());
}

Start StartOnce(const std::string& program, const Home& home) {
    std::vector<std::string> environment = EnvironmentFor(home);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string name = program;
    char* const argv[] = {name.data(), nullptr};
    const std::string startFolder = home.StartFolder();
    int report[2];
    if (::pipe(report) != 0) {
        return Start();
    }

    Start start;
    start.begin = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(kGiveUpSeconds);  // survives the exec, and ends a start that hangs
        if (::dup2(report[1], kReportFd) == kReportFd && ::chdir(startFolder.c_str()) == 0) {
            ::execve(name.c_str(), argv, envp.data());
        }
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    rusage usage{};
    const bool ended = pid > 0 && ::wait4(pid, &status, 0, &usage) == pid;
    start.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start.begin).count();
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    start.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    start.painted = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    start.peakKiB = ReadPeak(report[0]);
    ::close(report[0]);
    return start;
}

PairedTimes g_times;
PairedTimes g_cpuTimes;
std::map<std::string, std::vector<double>> g_peakKiB;

void BM_Start(benchmark::State& state, const std::string& program, const Home* home,
              const std::string& name) {
    for (auto _ : state) {
        const Start start = StartOnce(program, *home);
        if (!start.painted) {
            state.SkipWithError("the program painted no window");
            break;
        }
        state.SetIterationTime(start.seconds);
        g_times.Add(name, start.begin, start.seconds);
        g_cpuTimes.Add(name, start.begin, start.cpuSeconds);
        g_peakKiB[name].push_back(static_cast<double>(start.peakKiB));
    }
}

void RegisterStarts(const std::string& name, const std::string& program, const Home* home) {
    benchmark::RegisterBenchmark(name.c_str(), BM_Start, program, home, name)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kStartsEach)
        ->Unit(benchmark::kMillisecond);
}

std::optional<double> MedianPeak(const std::string& name) {
    const std::vector<double>& peaks = g_peakKiB[name];
    return peaks.empty() ? std::nullopt : std::optional<double>(Median(peaks));
}

// Names as a long list of all birds has them: the demo birds' names, numbered.
CStockDataList NumberedBirds(const CStockDataList& demo, int count) {
    CStockDataList birds;
    for (int i = 0; i < count; ++i) {
        const std::string name = std::string(demo[i % demo.GetCount()].Name()) + " " +
                                 std::to_string(i / demo.GetCount() + 1);
        birds.AddEntry(CStockData(name + ".wav", i % 5 == 0 ? 1 : 0, name));
    }
    return birds;
}

}  // namespace

int main(int argc, char** argv) {
    if (!ReadBenchmarkOptions(argc, argv)) {
        return 1;
    }
    AnswerQuestionsYes();
    CStockDataList demo;
    if (!ReadListFile(DEMO_BIRDS, &demo) || demo.GetCount() != kDemoBirds) {
        std::fprintf(stderr, "cannot read the demo birds in %s\n", DEMO_BIRDS);
        return 1;
    }
    std::vector<std::unique_ptr<Home>> homes;
    homes.push_back(std::make_unique<Home>(CStockDataList()));
    RegisterStarts("OneLabel", ONE_LABEL_PROGRAM, homes.back().get());
    RegisterStarts("WindowShape", WINDOW_SHAPE_PROGRAM, homes.back().get());
    for (const SizeTarget& size : kSizes) {
        homes.push_back(std::make_unique<Home>(
            size.birds == kDemoBirds ? demo : NumberedBirds(demo, size.birds)));
        RegisterStarts("StartUp/" + std::to_string(size.birds), TIRLITTI_PROGRAM,
                       homes.back().get());
    }
    RatioReporter reporter;
    reporter.RunAll();

    for (const SizeTarget& size : kSizes) {
        const std::string name = "StartUp/" + std::to_string(size.birds);
        g_times.PrintRatio(name, "WindowShape", "window shape", size.target);
        g_cpuTimes.PrintRatio(name, "WindowShape", "window shape in CPU time", size.target);
        g_times.PrintRatio(name, "OneLabel", "one-label program");
    }
    // Past the fixed cost of any Qt program, the start reads the list.
    std::vector<int64_t> large;
    for (const SizeTarget& size : kSizes) {
        if (size.birds >= kBirdsForGrowth) {
            large.push_back(size.birds);
        }
    }
    reporter.PrintGrowthBeyond("StartUp", "WindowShape", large, kLinearGrowth);
    const std::string memoryName = "StartUp/" + std::to_string(kBirdsForMemory);
    const std::optional<double> peak = MedianPeak(memoryName);
    const std::optional<double> basePeak = MedianPeak("WindowShape");
    if (peak && basePeak) {
        std::printf("%s peak memory / window shape: %.0f / %.0f KiB = %.2fx (target %.1fx)\n",
                    memoryName.c_str(), *peak, *basePeak, *peak / *basePeak, kMemoryTarget);
    }
    RecordRatio(memoryName + " peak memory / window shape", kMemoryTarget,
                peak && basePeak ? std::optional<double>(*peak / *basePeak) : std::nullopt);
    return 0;
}
