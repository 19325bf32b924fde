// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ProgressFigures.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "history/HistoryDatabase.h"
#include "platform/file/FileSystem.h"
#include "platform/text/Cp1252.h"
#include "res/HistoryTexts.h"

namespace {

using history_db::ColumnText;

// Every query takes the list as ?1: NULL for every answer.
constexpr const char* kListsSql = "SELECT DISTINCT list FROM answers ORDER BY list";
constexpr const char* kDaysSql =
    "SELECT date(answered_at, 'localtime') AS day, count(*), sum(is_right) FROM answers"
    " WHERE ?1 IS NULL OR list = ?1 GROUP BY day ORDER BY day";
// The sound file is the one of the row with the latest time.
constexpr const char* kBirdsSql =
    "SELECT bird, sound_file, max(answered_at), count(*), sum(is_right) FROM answers"
    " WHERE ?1 IS NULL OR list = ?1 GROUP BY bird";
constexpr const char* kWrongSql =
    "SELECT bird, sound_file, answer, count(*) FROM answers"
    " WHERE is_right = 0 AND (?1 IS NULL OR list = ?1) GROUP BY bird, answer";

std::string Text(sqlite3_stmt* statement, int column) {
    return cp1252::FromUtf8(ColumnText(statement, column));
}

// Runs the query over the list, handing each row to take; the SQLite code
// it ended with.
template <typename Take>
int EachRow(sqlite3* db, const char* sql, const std::optional<std::string>& list, Take take) {
    int code = SQLITE_OK;
    const history_db::Statement statement = history_db::Prepare(db, sql, code);
    if (!statement) {
        return code;
    }
    if (list) {
        history_db::BindText(statement.get(), 1, cp1252::ToUtf8(*list));
    }
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        take(statement.get());
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::vector<BirdFigures> ReadBirds(sqlite3* db, const std::optional<std::string>& list,
                                   int& code) {
    std::vector<BirdFigures> birds;
    code = EachRow(db, kBirdsSql, list, [&birds](sqlite3_stmt* row) {
        birds.push_back({Text(row, 0), Text(row, 1), sqlite3_column_int64(row, 3),
                         sqlite3_column_int64(row, 4), ColumnText(row, 2)});
    });
    return birds;
}

// A wrong answer confuses two birds when it is the name of a bird that the
// quiz has asked, in any list; anything else typed is a slip, not a song
// taken for another.
std::vector<ConfusionFigures> ReadConfusions(sqlite3* db, const std::optional<std::string>& list,
                                             const std::vector<BirdFigures>& everyBird,
                                             int& code) {
    std::unordered_map<std::string, std::string> fileOf;
    for (const BirdFigures& bird : everyBird) {
        fileOf.emplace(bird.name, bird.file);
    }
    std::vector<ConfusionFigures> confusions;
    code = EachRow(db, kWrongSql, list, [&](sqlite3_stmt* row) {
        std::string answer = Text(row, 2);
        const auto other = fileOf.find(answer);
        if (other != fileOf.end()) {
            confusions.push_back({Text(row, 0), Text(row, 1), std::move(answer), other->second,
                                  sqlite3_column_int64(row, 3)});
        }
    });
    return confusions;
}

int ReadFigures(sqlite3* db, const std::optional<std::string>& list, ProgressFigures& figures) {
    int64_t tables = 0;
    int code = EachRow(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'answers'",
                       std::nullopt,
                       [&tables](sqlite3_stmt* row) { tables = sqlite3_column_int64(row, 0); });
    if (code != SQLITE_OK || tables == 0) {
        return code;  // the first answer has not made the table yet
    }
    code = EachRow(db, kListsSql, std::nullopt, [&figures](sqlite3_stmt* row) {
        figures.lists.push_back(Text(row, 0));
    });
    if (code == SQLITE_OK) {
        code = EachRow(db, kDaysSql, list, [&figures](sqlite3_stmt* row) {
            figures.days.push_back(
                {ColumnText(row, 0), sqlite3_column_int64(row, 1), sqlite3_column_int64(row, 2)});
        });
    }
    if (code == SQLITE_OK) {
        figures.birds = ReadBirds(db, list, code);
    }
    if (code == SQLITE_OK) {
        const std::vector<BirdFigures> everyBird =
            list ? ReadBirds(db, std::nullopt, code) : std::vector<BirdFigures>();
        if (code == SQLITE_OK) {
            figures.confusions = ReadConfusions(db, list, list ? everyBird : figures.birds, code);
        }
    }
    return code;
}

std::chrono::sys_days DayOf(std::string_view date) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    std::sscanf(std::string(date).c_str(), "%d-%u-%u", &year, &month, &day);
    return std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                       std::chrono::day(day));
}

}  // namespace

ProgressFigures ReadProgress(const std::string& path, const std::optional<std::string>& list) {
    ProgressFigures figures;
    if (!NameExists(path)) {
        return figures;
    }
    const auto fail = [&figures, &path](const std::string& reason) {
        figures = ProgressFigures();
        figures.problem = FormatHistoryText(IDS_HISTORY_CANNOT_READ, {DisplayPath(path), reason});
        return figures;
    };
    if (!IsRegularFile(path)) {
        return fail(HistoryText(IDS_HISTORY_NOT_A_FILE));
    }
    int code = SQLITE_OK;
    const history_db::Database db = history_db::Open(path, SQLITE_OPEN_READONLY, code);
    if (db) {
        code = ReadFigures(db.get(), list, figures);
    }
    if (code != SQLITE_OK) {
        return fail(history_db::ReasonOf(code));
    }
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
