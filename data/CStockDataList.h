// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "data/CStockData.h"

// Entries in the order they were added, which is the order of the file's
// lines; the list holds its own copies.
class CStockDataList {
public:
    CStockDataList() = default;
    CStockDataList(const CStockDataList& other) : m_entries(other.m_entries) {}
    CStockDataList(CStockDataList&& other) noexcept : m_entries(std::move(other.m_entries)) {
        other.Changed();
    }
    CStockDataList& operator=(const CStockDataList& other);
    CStockDataList& operator=(CStockDataList&& other) noexcept;

    void AddEntry(const CStockData& entry) {
        m_entries.push_back(entry);
        Changed();
    }
    void AddEntry(CStockData&& entry) {
        m_entries.push_back(std::move(entry));
        Changed();
    }
    void RemoveAll() {
        m_entries.clear();
        Changed();
    }
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    // A number no other state of any list has had: it changes whenever
    // entries are added, removed or replaced, so that what was built from
    // the list can tell whether it still matches. Flags changed in place
    // leave it, since the entries' names and order stay.
    uint64_t Generation() const { return m_generation; }

    // The first entry whose name equals name byte for byte, or nullptr.
    const CStockData* FindByName(const std::string& name) const;

    std::deque<CStockData>::const_iterator begin() const { return m_entries.begin(); }
    std::deque<CStockData>::const_iterator end() const { return m_entries.end(); }
    std::deque<CStockData>::iterator begin() { return m_entries.begin(); }
    std::deque<CStockData>::iterator end() { return m_entries.end(); }

private:
    static uint64_t NewGeneration();
    void Changed() { m_generation = NewGeneration(); }

    std::deque<CStockData> m_entries;
    uint64_t m_generation = NewGeneration();
};
