// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/Scheduler.h"

#include <algorithm>
#include <limits>
#include <ranges>

namespace review {

namespace {

double DaysBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::ratio<86400>>(to - from).count();
}

}  // namespace

Scheduler::Scheduler(const MemoryModel& model, int newBirdsPerDay)
    : m_model(model), m_nNewPerDay(newBirdsPerDay) {}

void Scheduler::Take(const ReviewAnswer& answer) {
    const int64_t day = m_days.DayOf(answer.at);
    BirdMemory& bird = m_birds[answer.bird];
    if (!bird.asked) {
        bird.asked = true;
        bird.memory = m_model.First(answer.right);
        ++m_newOnDay[day];
    } else {
        bird.memory =
            m_model.Next(bird.memory, std::max<int64_t>(day - bird.lastDay, 0), answer.right);
    }
    bird.last = answer.at;
    bird.lastDay = day;
    bird.lastRight = answer.right;
    ++bird.heard[answer.file];
    bird.lastFile = answer.file;
    if (!answer.right && !answer.typed.empty() && answer.typed != answer.bird) {
        ++bird.confusions[answer.typed];
        ++m_birds[answer.typed].confusions[answer.bird];
    }
}

const Scheduler::BirdMemory* Scheduler::Find(std::string_view name) const {
    const auto found = m_birds.find(name);
    return found != m_birds.end() && found->second.asked ? &found->second : nullptr;
}

Clock::time_point Scheduler::DueAt(const BirdMemory& bird) const {
    if (!bird.lastRight) {
        return bird.last + kRelearnAfter;
    }
    const std::chrono::duration<double, std::ratio<86400>> wait(
        m_model.DaysUntil(kWantedRecall, bird.memory.stability));
    return bird.last + std::chrono::duration_cast<Clock::duration>(wait);
}

double Scheduler::RecallAt(const BirdMemory& bird, Clock::time_point now) const {
    return m_model.Recall(DaysBetween(bird.last, now), bird.memory.stability);
}

int Scheduler::NewBirdsLeft(int64_t day) const {
    const auto started = m_newOnDay.find(day);
    return std::max(m_nNewPerDay - (started != m_newOnDay.end() ? started->second : 0), 0);
}

const PoolBird* Scheduler::MostDue(const std::vector<PoolBird>& pool, Clock::time_point now,
                                   const PoolBird* passOver) {
    const bool mayStartNew = NewBirdsLeft(m_days.DayOf(now)) > 0;
    const PoolBird* best = nullptr;
    double lowest = std::numeric_limits<double>::infinity();
    for (const PoolBird& candidate : pool) {
        if (&candidate == passOver) {
            continue;
        }
        const BirdMemory* bird = Find(candidate.name);
        double recall;
        if (bird == nullptr) {
            if (!mayStartNew) {
                continue;
            }
            recall = 0;
        } else if (DueAt(*bird) <= now) {
            recall = RecallAt(*bird, now);
        } else {
            continue;
        }
        if (recall < lowest) {
            lowest = recall;
            best = &candidate;
        }
    }
    return best;
}

const std::string& Scheduler::RecordingFor(const PoolBird& bird) const {
    const BirdMemory* memory = Find(bird.name);
    const std::string* chosen = nullptr;
    int64_t fewest = std::numeric_limits<int64_t>::max();
    for (const std::string& file : bird.files) {
        int64_t times = 0;
        if (memory != nullptr) {
            if (bird.files.size() > 1 && file == memory->lastFile) {
                continue;
            }
            const auto heard = memory->heard.find(file);
            times = heard != memory->heard.end() ? heard->second : 0;
        }
        if (times < fewest) {
            fewest = times;
            chosen = &file;
        }
    }
    return *chosen;
}

const PoolBird* Scheduler::PartnerOf(const std::string& name,
                                     const std::vector<PoolBird>& pool) const {
    const auto found = m_birds.find(name);
    if (found == m_birds.end()) {
        return nullptr;
    }
    const PoolBird* partner = nullptr;
    int64_t most = 0;
    for (const PoolBird& candidate : pool) {
        const auto times = found->second.confusions.find(candidate.name);
        if (times != found->second.confusions.end() && times->second > most) {
            most = times->second;
            partner = &candidate;
        }
    }
    return partner;
}

BirdOutlook Scheduler::OutlookOf(const std::string& name, Clock::time_point now) {
    const BirdMemory* bird = Find(name);
    if (bird == nullptr) {
        return {};
    }
    return {RecallAt(*bird, now), std::max(m_days.DayOf(DueAt(*bird)), m_days.DayOf(now))};
}

DueCounts Scheduler::Counts(const std::vector<PoolBird>& pool, Clock::time_point now) {
    return CountsOfNames(pool | std::views::transform(&PoolBird::name), now);
}

}  // namespace review
