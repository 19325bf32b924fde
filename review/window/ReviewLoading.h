// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/CStockDataList.h"
#include "quiz/BirdSource.h"
#include "review/Scheduler.h"

namespace review {

// The birds under review: each name of the list once, with all its
// recordings in the list's order.
std::vector<PoolBird> PoolOf(const CStockDataList& list);

// The birds of a list, each with all its recordings among all birds; a bird
// that all birds lack keeps the list's own recordings.
std::vector<PoolBird> PoolOfNames(const CStockDataList& list,
                                  const std::vector<PoolBird>& allBirds);

// Where the birds under review come from: all birds, or an own list whose
// file is read off the window's thread and its birds found among all birds.
struct ReviewScope {
    std::string list;                 // Windows-1252; empty for all birds
    std::vector<PoolBird> birds;      // all birds, or the pool itself where no file is read
    std::optional<std::string> file;  // the list's file, as the file system names it
    std::string problem;              // why the list has no birds to review, known at once
};

// The birds of the scope, or why it has none, with a message for the user.
struct ScopedPool {
    std::vector<PoolBird> pool;
    std::string problem;  // Windows-1252
};
ScopedPool PoolIn(const ReviewScope& scope);

// Where a review's memory lies, as the file system names it.
struct MemoryFiles {
    std::string history;
    std::function<void()> untilWritten;  // the answers handed to the history by now
    std::string parameters;              // the fitted model
};

// The review of the pool, from the history read and scheduled; it takes a
// while, so it runs off the window's thread. Once the history holds enough
// answers and the model was not fitted today, a thread of its own fits the
// model and keeps it for the next review, waited for by nobody. The review
// goes by the time of the window timers' clock.
LoadedBirds LoadReview(const MemoryFiles& files, const ReviewScope& scope);

// What counting the due birds of a list reads off the window's thread: the
// schedule of every bird answered, and the names of a list read from its
// file. A list the window holds is counted where it is, as copying a long
// one would cost more than the count.
struct DueSchedule {
    std::optional<Scheduler> scheduler;  // none: the list's file cannot be read
    std::vector<std::string> fileNames;
};
DueSchedule ScheduleForCount(const MemoryFiles& files, const std::optional<std::string>& file);

// What the model tells at a time of each of the birds named, and how many
// birds of the pool are due that day and the next.
struct MemoryOutlook {
    std::unordered_map<std::string, BirdOutlook> birds;  // by name
    DueCounts counts;
};
// It runs off the window's thread as the loading does.
MemoryOutlook OutlookOver(const MemoryFiles& files, const std::vector<std::string>& names,
                          const std::vector<PoolBird>& pool, Clock::time_point now);

}  // namespace review
