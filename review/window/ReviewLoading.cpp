// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/window/ReviewLoading.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <unordered_map>
#include <utility>

#include "data/ListFile.h"
#include "history/AnswerStore.h"
#include "platform/file/CFileException.h"
#include "platform/file/FileSystem.h"
#include "platform/thread/Beside.h"
#include "platform/timer/TimerClock.h"
#include "res/Resource.h"
#include "res/Strings.h"
#include "review/Fitting.h"
#include "review/Review.h"

namespace review {

namespace {

HistoryAnswers ReadThroughModule(const MemoryFiles& files) {
    files.untilWritten();
    if (!NameExists(files.history)) {
        return {};
    }
    Module& module = ProgramHistoryModule();
    if (const auto* entry = static_cast<const HistoryModuleEntry*>(module.Entry())) {
        return entry->readAnswers(files.history);
    }
    HistoryAnswers none;
    none.problem = FormatString(IDS_HISTORY_CANNOT_READ,
                                {DisplayPath(files.history), HistoryNotLoaded(module)});
    return none;
}

MemoryModel ModelOf(const MemoryFiles& files) {
    return MemoryModel(LoadParameters(files.parameters).value_or(kDefaultParameters));
}

bool FittedToday(const std::string& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) {
        return false;
    }
    LocalDays days;
    const auto at = std::chrono::file_clock::to_sys(written);
    return days.DayOf(std::chrono::time_point_cast<Clock::duration>(at)) ==
           days.DayOf(Clock::now());
}

// A model that cannot be kept is fitted again at the next review.
void FitOncePerDay(const MemoryFiles& files, const std::vector<ReviewAnswer>& answers,
                   std::stop_token stop) {
    const std::vector<BirdAnswers> birds = AnswersByBird(answers);
    if (PredictedAnswers(birds) < kAnswersToFit || FittedToday(files.parameters)) {
        return;
    }
    if (const std::optional<MemoryParameters> fitted = FitParameters(birds, stop)) {
        SaveParameters(files.parameters, *fitted);
    }
}

// The day's fit runs on a thread of its own, one at a time, for as long as
// it takes; the program's end stops it between two of its steps, so that it
// never runs on while the program is taken down.
class DailyFit {
public:
    void Start(const MemoryFiles& files, std::vector<ReviewAnswer> answers) {
        const std::lock_guard lock(m_mutex);
        if (m_bRunning) {
            return;
        }
        m_bRunning = true;
        m_thread = StartBeside([this, files, answers = std::move(answers)](std::stop_token stop) {
            FitOncePerDay(files, answers, stop);
            m_bRunning = false;
        });
    }

private:
    std::mutex m_mutex;
    std::atomic<bool> m_bRunning = false;
    std::jthread m_thread;  // last, so that it is stopped and joined first
};

DailyFit& TheDailyFit() {
    static DailyFit fit;
    return fit;
}

}  // namespace

std::vector<PoolBird> PoolOf(const CStockDataList& list) {
    std::vector<PoolBird> pool;
    std::unordered_map<std::string_view, size_t> byName;
    for (const CStockData& entry : list) {
        const auto [place, added] = byName.emplace(entry.Name(), pool.size());
        if (added) {
            pool.push_back({std::string(entry.Name()), {}});
        }
        std::vector<std::string>& files = pool[place->second].files;
        if (std::find(files.begin(), files.end(), entry.File()) == files.end()) {
            files.emplace_back(entry.File());
        }
    }
    return pool;
}

std::vector<PoolBird> PoolOfNames(const CStockDataList& list,
                                  const std::vector<PoolBird>& allBirds) {
    std::unordered_map<std::string_view, const PoolBird*> recordings;
    for (const PoolBird& bird : allBirds) {
        recordings.emplace(bird.name, &bird);
    }
    std::vector<PoolBird> pool = PoolOf(list);
    for (PoolBird& bird : pool) {
        if (const auto found = recordings.find(bird.name); found != recordings.end()) {
            bird.files = found->second->files;
        }
    }
    return pool;
}

ScopedPool PoolIn(const ReviewScope& scope) {
    if (!scope.problem.empty()) {
        return {{}, scope.problem};
    }
    if (!scope.file) {
        return {scope.birds, {}};
    }
    const std::string& path = *scope.file;
    CStockDataList list;
    bool read = false;
    try {
        read = ReadListFile(path, &list);
    } catch (const CFileException&) {
        // Part of a list is not the list: nothing of it is reviewed.
    }
    if (read && list.GetCount() > 0) {
        return {PoolOfNames(list, scope.birds), {}};
    }
    const int problem = !NameExists(path) ? IDS_REVIEW_LIST_MISSING
                        : read            ? IDS_REVIEW_LIST_NO_BIRDS
                                          : IDS_REVIEW_LIST_CANNOT_READ;
    // The list's files are all in one folder: its name alone fits the field.
    const std::string fileName = DisplayPath(std::filesystem::path(path).filename().string());
    return {{}, FormatString(problem, {scope.list, fileName})};
}

LoadedBirds LoadReview(const MemoryFiles& files, const ReviewScope& scope) {
    ScopedPool birds = PoolIn(scope);
    if (!birds.problem.empty()) {
        return {nullptr, std::move(birds.problem)};
    }
    HistoryAnswers history = ReadThroughModule(files);
    if (!history.problem.empty()) {
        return {nullptr, std::move(history.problem)};
    }
    auto review = std::make_unique<Review>(ModelOf(files), history.answers, std::move(birds.pool),
                                           [] { return ActiveClock().Now(); });
    TheDailyFit().Start(files, std::move(history.answers));
    return {std::move(review), {}};
}

DueSchedule ScheduleForCount(const MemoryFiles& files, const std::optional<std::string>& file) {
    DueSchedule due;
    if (file) {
        CStockDataList list;
        try {
            if (!ReadListFile(*file, &list)) {
                return due;
            }
        } catch (const CFileException&) {
            return due;
        }
        for (const CStockData& entry : list) {
            due.fileNames.emplace_back(entry.Name());
        }
    }
    due.scheduler = ScheduledFrom(ModelOf(files), ReadThroughModule(files).answers);
    return due;
}

MemoryOutlook OutlookOver(const MemoryFiles& files, const std::vector<std::string>& names,
                          const std::vector<PoolBird>& pool, Clock::time_point now) {
    Scheduler scheduler = ScheduledFrom(ModelOf(files), ReadThroughModule(files).answers);
    MemoryOutlook outlook;
    for (const std::string& name : names) {
        outlook.birds.emplace(name, scheduler.OutlookOf(name, now));
    }
    outlook.counts = scheduler.Counts(pool, now);
    return outlook;
}

}  // namespace review
