#pragma once

#include <deque>
#include <string>
#include <utility>

#include "data/CStockData.h"

// Entries in the order they were added, which is the order of the file's
// lines; the list holds its own copies.
class CStockDataList {
public:
    void AddEntry(const CStockData& entry) { m_entries.push_back(entry); }
    void AddEntry(CStockData&& entry) { m_entries.push_back(std::move(entry)); }
    void RemoveAll() { m_entries.clear(); }
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    // The first entry whose name equals name byte for byte, or nullptr.
    const CStockData* FindByName(const std::string& name) const;

    std::deque<CStockData>::const_iterator begin() const { return m_entries.begin(); }
    std::deque<CStockData>::const_iterator end() const { return m_entries.end(); }
    std::deque<CStockData>::iterator begin() { return m_entries.begin(); }
    std::deque<CStockData>::iterator end() { return m_entries.end(); }

private:
    std::deque<CStockData> m_entries;
};
