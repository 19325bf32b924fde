// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "history/AnswerStore.h"
#include "history/HistoryModule.h"
#include "quiz/AnswerObserver.h"

// Every answer of the quiz, kept in an SQLite database in the install folder
// (AnswerDatabase tells how). The store is made at the first answer, from
// the history module, so a run without a quiz never loads SQLite. When an
// answer cannot be kept the quiz goes on as if there were no history; so it
// does when the module cannot be loaded, which the notice then tells.
class AnswerHistory : public AnswerObserver {
public:
    // The path as the file system names it; the module is the one that
    // keeps the answers.
    explicit AnswerHistory(std::string path, Module& module = ProgramHistoryModule());
    ~AnswerHistory() override;

    void OnAnswer(const QuizAnswer& answer) noexcept override;
    // Keeps an answer given at that time; false when it could not be kept.
    bool Record(const QuizAnswer& answer, std::chrono::system_clock::time_point at) noexcept;

    const std::string& Path() const { return m_strPath; }
    // How many answers this run has kept.
    int64_t Kept() const { return m_nKept; }
    // Why the last answer was not kept, or else that a damaged history was
    // set aside; empty when all is well. Windows-1252.
    std::string Notice() const { return m_pStore ? m_pStore->Notice() : m_strNotLoaded; }

private:
    bool OpenStore();

    std::string m_strPath;
    Module& m_module;
    std::unique_ptr<AnswerStore> m_pStore;
    std::string m_strNotLoaded;
    int64_t m_nKept = 0;
};
