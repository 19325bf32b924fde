// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CStockDataList.h"

#include <atomic>

#include "platform/text/TextUtil.h"

CStockDataList& CStockDataList::operator=(const CStockDataList& other) {
    m_entries = other.m_entries;
    Changed();
    return *this;
}

CStockDataList& CStockDataList::operator=(CStockDataList&& other) noexcept {
    m_entries = std::move(other.m_entries);
    other.Changed();
    Changed();
    return *this;
}

uint64_t CStockDataList::NewGeneration() {
    // Lists are filled on more than one thread (a list file read ahead).
    static std::atomic<uint64_t> last = 0;
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

const CStockData* CStockDataList::FindByName(const std::string& name) const {
    for (const CStockData& entry : m_entries) {
        if (_mbscmp(entry.m_strName, name) == 0) {
            return &entry;
        }
    }
    return nullptr;
}
