// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/NameIndex.h"

namespace {

// The list's generation fills the high half of a tag, the entry plus one the
// low half, so that a tag of 0 (a row that was never tagged) never counts.
constexpr int kGenerationShift = 32;

int64_t Tag(uint64_t generation, int entry) {
    return static_cast<int64_t>((generation << kGenerationShift) |
                                static_cast<uint32_t>(entry + 1));
}

}  // namespace

void NameIndex::Follow(const CStockDataList& list) {
    if (list.Generation() == m_generation) {
        return;
    }
    m_generation = list.Generation();
    m_firstOfName.clear();
    m_firstOfName.reserve(static_cast<size_t>(list.GetCount()));
    m_firstOfEntry.clear();
    m_firstOfEntry.reserve(static_cast<size_t>(list.GetCount()));
    int entry = 0;
    for (const CStockData& bird : list) {
        // The list's entries stay where they are until the list changes, and
        // the index is built anew before it is read again.
        m_firstOfEntry.push_back(m_firstOfName.try_emplace(bird.m_strName, entry).first->second);
        ++entry;
    }
}

int NameIndex::FirstOf(const std::string& name) const {
    const auto found = m_firstOfName.find(name);
    return found != m_firstOfName.end() ? found->second : -1;
}

int64_t NameIndex::TagOf(const std::string& name) const { return Tag(m_generation, FirstOf(name)); }

bool NameIndex::Holds(int64_t tag) const {
    return tag != 0 &&
           (static_cast<uint64_t>(tag) >> kGenerationShift) == (m_generation & 0xFFFFFFFF);
}
