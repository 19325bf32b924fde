// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <set>
#include <string>

#include "history/HistoryDatabase.h"
#include "quiz/AnswerObserver.h"

// Every answer of the quiz, kept in an SQLite database in the install folder:
// when (UTC), in which list, the bird asked, what was typed and whether it
// was right. Each answer is a transaction of its own, written ahead to the
// log and synced, so that a kill or a power cut loses at most the answer
// being written.
//
// The database is opened at the first answer, so a run without a quiz never
// touches it. When an answer cannot be kept the quiz goes on as if there were
// no history; the reason is printed once on standard error and kept for the
// progress window, and the next answer tries again. A damaged database is
// set aside under another name, never deleted, and a new one is begun.
class AnswerHistory : public AnswerObserver {
public:
    // The path as the file system names it.
    explicit AnswerHistory(std::string path);

    void OnAnswer(const QuizAnswer& answer) noexcept override;
    // Keeps an answer given at that time; false when it could not be kept.
    bool Record(const QuizAnswer& answer, std::chrono::system_clock::time_point at) noexcept;

    const std::string& Path() const { return m_strPath; }
    // How many answers this run has kept.
    int64_t Kept() const { return m_nKept; }
    // Why the last answer was not kept, or else that a damaged history was
    // set aside; empty when all is well. Windows-1252.
    std::string Notice() const { return m_strProblem.empty() ? m_strSetAside : m_strProblem; }

private:
    int OpenDatabase();
    bool Open();
    bool SetAside();
    int Insert(const QuizAnswer& answer, std::chrono::system_clock::time_point at);
    void Close();
    void Fail(const std::string& reason);
    void Tell(const std::string& notice);

    std::string m_strPath;
    history_db::Database m_db;
    history_db::Statement m_insert;
    std::string m_strProblem;
    std::string m_strSetAside;
    std::set<std::string> m_told;
    int64_t m_nKept = 0;
};

// A time as the history keeps it: UTC, to the millisecond, as
// 2026-12-22T09:14:19.123Z.
std::string UtcTimestamp(std::chrono::system_clock::time_point at);
