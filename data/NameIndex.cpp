// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/NameIndex.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace {

// The list's generation fills the high half of a tag, the entry plus one the
// low half, so that a tag of 0 (a row that was never tagged) never counts.
constexpr int kGenerationShift = 32;

int64_t Tag(uint64_t generation, int entry) {
    return static_cast<int64_t>((generation << kGenerationShift) |
                                static_cast<uint32_t>(entry + 1));
}

uint64_t HashOf(std::string_view name) { return std::hash<std::string_view>()(name); }

// The hash's high half, since its low bits already chose the place.
uint32_t CheckOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

}  // namespace

void NameIndex::Follow(const CStockDataList& list) {
    if (list.Generation() == m_generation) {
        return;
    }
    m_generation = list.Generation();
    const size_t count = static_cast<size_t>(list.GetCount());
    // The list's entries stay where they are until the list changes, and the
    // index is built anew before it is read again.
    m_names.clear();
    m_names.reserve(count);
    for (const CStockData& bird : list) {
        m_names.push_back(bird.Name());
    }
    m_slots.assign(std::bit_ceil(std::max<size_t>(2 * count, 16)), Slot());
    m_firstOfEntry.clear();
    m_firstOfEntry.reserve(count);
    for (size_t entry = 0; entry < count; ++entry) {
        const uint64_t hash = HashOf(m_names[entry]);
        Slot& slot = m_slots[PlaceOf(m_names[entry], hash)];
        if (slot.entryPlusOne == 0) {
            slot = {CheckOf(hash), static_cast<int32_t>(entry + 1)};
        }
        m_firstOfEntry.push_back(slot.entryPlusOne - 1);
    }
}

size_t NameIndex::PlaceOf(std::string_view name, uint64_t hash) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t place = static_cast<size_t>(hash) & mask;; place = (place + 1) & mask) {
        const Slot& slot = m_slots[place];
        if (slot.entryPlusOne == 0 ||
            (slot.check == CheckOf(hash) &&
             m_names[static_cast<size_t>(slot.entryPlusOne - 1)] == name)) {
            return place;
        }
    }
}

int NameIndex::FirstOf(std::string_view name) const {
    if (m_slots.empty()) {
        return -1;
    }
    return m_slots[PlaceOf(name, HashOf(name))].entryPlusOne - 1;
}

std::vector<int> NameIndex::EntriesOf(std::string_view name) const {
    std::vector<int> entries;
    const int first = FirstOf(name);
    for (int entry = first; entry >= 0 && entry < static_cast<int>(m_firstOfEntry.size());
         ++entry) {
        if (FirstOf(entry) == first) {
            entries.push_back(entry);
        }
    }
    return entries;
}

int64_t NameIndex::TagOf(std::string_view name) const { return Tag(m_generation, FirstOf(name)); }

bool NameIndex::Holds(int64_t tag) const {
    return tag != 0 &&
           (static_cast<uint64_t>(tag) >> kGenerationShift) == (m_generation & 0xFFFFFFFF);
}
