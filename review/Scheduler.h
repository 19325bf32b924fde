// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "review/LocalDays.h"
#include "review/MemoryModel.h"

namespace review {

// One answer as the history keeps it. Texts in Windows-1252.
struct ReviewAnswer {
    std::string bird;
    std::string file;   // the recording played
    std::string typed;  // what the learner answered
    Clock::time_point at;
    bool right = false;
};

// A bird of the birds under review: one name with all its recordings.
struct PoolBird {
    std::string name;
    std::vector<std::string> files;
};

// What the memory model tells of one bird now.
struct BirdOutlook {
    std::optional<double> recall;   // none for a bird never asked
    std::optional<int64_t> dueDay;  // local days since 1970; none for a new bird
};

// "Tänään kerrattavana: N lintua, huomenna M"
struct DueCounts {
    int today = 0;
    int tomorrow = 0;
};

// Which birds are due, from every answer given: a bird is due once its
// predicted chance of recall has fallen to 90 %, and a bird answered wrong
// is due again a minute later, so that it comes back within the same
// review. Birds never asked are new; at most so many of them a day.
class Scheduler {
public:
    static constexpr int kNewBirdsPerDay = 10;
    static constexpr double kWantedRecall = 0.9;
    static constexpr std::chrono::minutes kRelearnAfter{1};

    explicit Scheduler(const MemoryModel& model = MemoryModel(),
                       int newBirdsPerDay = kNewBirdsPerDay);

    // Every answer, in the order given.
    void Take(const ReviewAnswer& answer);

    // The bird of the pool to ask now: the due bird of the lowest predicted
    // recall, a new bird counting as none; none when no bird is due and no
    // new one may be started today. Ties go to the one first in the pool;
    // the bird passed over is not asked now.
    const PoolBird* MostDue(const std::vector<PoolBird>& pool, Clock::time_point now,
                            const PoolBird* passOver = nullptr);
    // The recording the bird was heard in least often, never the one heard
    // last where it has others; the first of equals.
    const std::string& RecordingFor(const PoolBird& bird) const;
    // The bird of the pool most often taken for this one or this one for
    // it; none when there is no such bird.
    const PoolBird* PartnerOf(const std::string& name, const std::vector<PoolBird>& pool) const;

    BirdOutlook OutlookOf(const std::string& name, Clock::time_point now);
    DueCounts Counts(const std::vector<PoolBird>& pool, Clock::time_point now);
    // The same for a list's names, a bird's other recordings giving its
    // name again: each bird counts once.
    template <class Names>
    DueCounts CountsOfNames(Names&& names, Clock::time_point now);

    const MemoryModel& Model() const { return m_model; }

private:
    struct BirdMemory {
        bool asked = false;  // not only typed for another bird
        MemoryState memory;
        Clock::time_point last;
        int64_t lastDay = 0;
        bool lastRight = false;
        std::unordered_map<std::string, int64_t> heard;  // by recording
        std::string lastFile;
        std::unordered_map<std::string, int64_t> confusions;  // by the other bird's name
    };

    // Names are looked up as they stand in a list, without a copy.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };

    const BirdMemory* Find(std::string_view name) const;
    Clock::time_point DueAt(const BirdMemory& bird) const;
    double RecallAt(const BirdMemory& bird, Clock::time_point now) const;
    int NewBirdsLeft(int64_t day) const;

    MemoryModel m_model;
    int m_nNewPerDay;
    std::unordered_map<std::string, BirdMemory, NameHash, std::equal_to<>> m_birds;
    std::unordered_map<int64_t, int> m_newOnDay;  // birds first asked on each local day
    LocalDays m_days;
};

template <class Names>
DueCounts Scheduler::CountsOfNames(Names&& names, Clock::time_point now) {
    const int64_t today = m_days.DayOf(now);
    const int newToday = NewBirdsLeft(today);
    // New birds count only as far as today and tomorrow take them, so that
    // a long list needs no set of all its names.
    const size_t newWanted = static_cast<size_t>(newToday + m_nNewPerDay);
    // Once every bird answered and all the new birds wanted are found, the
    // rest of a long list can change nothing.
    const auto answered = static_cast<size_t>(
        std::ranges::count_if(m_birds, [](const auto& bird) { return bird.second.asked; }));
    std::unordered_set<const BirdMemory*> known;
    std::unordered_set<std::string_view> fresh;
    DueCounts counts;
    for (const std::string_view name : names) {
        if (known.size() == answered && fresh.size() == newWanted) {
            break;
        }
        if (const BirdMemory* bird = Find(name)) {
            if (known.insert(bird).second) {
                const int64_t due = m_days.DayOf(DueAt(*bird));
                counts.today += due <= today ? 1 : 0;
                counts.tomorrow += due == today + 1 ? 1 : 0;
            }
        } else if (fresh.size() < newWanted) {
            fresh.insert(name);
        }
    }
    const int newBirds = static_cast<int>(fresh.size());
    counts.today += std::min(newBirds, newToday);
    counts.tomorrow += std::min(newBirds - std::min(newBirds, newToday), m_nNewPerDay);
    return counts;
}

}  // namespace review
