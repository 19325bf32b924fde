// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ProgressFigures.h"

#include <chrono>
#include <cstdio>

#include "history/AnswerStore.h"
#include "platform/file/FileSystem.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

std::chrono::sys_days DayOf(std::string_view date) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    std::sscanf(std::string(date).c_str(), "%d-%u-%u", &year, &month, &day);
    return std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                       std::chrono::day(day));
}

}  // namespace

ProgressFigures ReadProgress(const std::string& path, const std::optional<std::string>& list,
                             const BirdFiles& birds, Module& module) {
    if (!NameExists(path)) {
        return {};
    }
    if (const auto* entry = static_cast<const HistoryModuleEntry*>(module.Entry())) {
        return entry->readProgress(path, list, birds);
    }
    ProgressFigures figures;
    figures.problem =
        FormatString(IDS_HISTORY_CANNOT_READ, {DisplayPath(path), HistoryNotLoaded(module)});
    return figures;
}

RecentFigures LastDays(const std::vector<DayFigures>& days, std::string_view today, int count) {
    const std::chrono::sys_days last = DayOf(today);
    const std::chrono::sys_days first = last - std::chrono::days(count - 1);
    RecentFigures recent;
    for (const DayFigures& day : days) {
        const std::chrono::sys_days date = DayOf(day.day);
        if (date >= first && date <= last) {
            recent.answers += day.answers;
            recent.right += day.right;
        }
    }
    return recent;
}
