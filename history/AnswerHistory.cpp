// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/AnswerHistory.h"

#include <cstdio>
#include <utility>

#include "platform/file/FileSystem.h"
#include "platform/text/Cp1252.h"
#include "res/Resource.h"
#include "res/Strings.h"

AnswerHistory::AnswerHistory(std::string path, Module& module)
    : m_strPath(std::move(path)), m_module(module) {}

AnswerHistory::~AnswerHistory() = default;

void AnswerHistory::OnAnswer(const QuizAnswer& answer) noexcept {
    Record(answer, std::chrono::system_clock::now());
}

bool AnswerHistory::Record(const QuizAnswer& answer,
                           std::chrono::system_clock::time_point at) noexcept {
    try {
        if (!m_pStore && !OpenStore()) {
            return false;
        }
    } catch (...) {
        return false;  // out of memory, say: the next answer tries again
    }
    if (!m_pStore->Record(answer, at)) {
        return false;
    }
    ++m_nKept;
    return true;
}

bool AnswerHistory::OpenStore() {
    const auto* entry = static_cast<const HistoryModuleEntry*>(m_module.Entry());
    if (entry == nullptr) {
        // Told once: every later answer meets the same module.
        if (m_strNotLoaded.empty()) {
            m_strNotLoaded = FormatString(IDS_HISTORY_CANNOT_KEEP,
                                          {DisplayPath(m_strPath), HistoryNotLoaded(m_module)});
            std::fprintf(stderr, "tirlitti: %s\n", cp1252::ToUtf8(m_strNotLoaded).c_str());
        }
        return false;
    }
    m_pStore = entry->openStore(m_strPath);
    return true;
}
