// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// What the recorder and the reader of the answers share: the database's
// one table, its schema version, and the reasons a user reads when it fails.
namespace history_db {

inline constexpr int kSchemaVersion = 1;

// One row per answer. The times are UTC; the own list's name is empty for
// a quiz over all birds. Texts in UTF-8.
inline constexpr const char* kSchema =
    "CREATE TABLE answers ("
    " id INTEGER PRIMARY KEY,"
    " answered_at TEXT NOT NULL,"  // 2026-12-22T09:14:19.123Z
    " list TEXT NOT NULL,"
    " sound_file TEXT NOT NULL,"
    " bird TEXT NOT NULL,"
    " answer TEXT NOT NULL,"
    " is_right INTEGER NOT NULL CHECK (is_right IN (0, 1)));";

// What the progress window is figured from, in the order the answers were
// given.
inline constexpr const char* kEveryAnswerSql =
    "SELECT list, answered_at, bird, sound_file, answer, is_right FROM answers ORDER BY id";

struct CloseDatabase {
    void operator()(sqlite3* db) const;
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// An open database, or null with the SQLite result code in code.
Database Open(const std::string& path, int flags, int& code);
// Null with the result code in code when the SQL does not compile.
Statement Prepare(sqlite3* db, std::string_view sql, int& code);
// Binds a text to the parameter, counted from 1; the text must stay until
// the statement has run.
void BindText(sqlite3_stmt* statement, int parameter, const std::string& utf8);
// The column's text, "" for NULL.
std::string ColumnText(sqlite3_stmt* statement, int column);

// A file that is not a database, or one that SQLite finds damaged.
bool IsDamaged(int code);
// Why the database failed, as the user reads it (Windows-1252).
std::string ReasonOf(int code);

}  // namespace history_db
