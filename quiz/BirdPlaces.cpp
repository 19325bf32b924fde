// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/BirdPlaces.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string_view>

namespace {

uint64_t HashOf(const CStockData& bird) {
    const std::hash<std::string_view> hash;
    return hash(bird.File()) ^ (hash(bird.Name()) * 0x9E3779B97F4A7C15ULL);
}

// The hash's high half, since its low bits already chose the slot.
uint32_t CheckOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

}  // namespace

BirdPlaces::BirdPlaces(const CStockDataList& birds, int32_t room)
    : m_birds(birds), m_slots(std::bit_ceil(std::max<size_t>(2 * static_cast<size_t>(room), 16))) {}

BirdPlaces::BirdPlaces(const CStockDataList& birds) : BirdPlaces(birds, birds.GetCount()) {
    for (int32_t place = 0; place < birds.GetCount(); ++place) {
        FindOrTake(birds[place], place);
    }
}

int32_t BirdPlaces::Find(const CStockData& bird) const {
    return m_slots[SlotOf(bird, HashOf(bird))].birdPlusOne - 1;
}

int32_t BirdPlaces::FindOrTake(const CStockData& bird, int32_t place) {
    const uint64_t hash = HashOf(bird);
    Slot& slot = m_slots[SlotOf(bird, hash)];
    if (slot.birdPlusOne == 0) {
        slot = {CheckOf(hash), place + 1};
    }
    return slot.birdPlusOne - 1;
}

size_t BirdPlaces::SlotOf(const CStockData& bird, uint64_t hash) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.birdPlusOne == 0) {
            return at;
        }
        if (slot.check == CheckOf(hash)) {
            const CStockData held = m_birds[slot.birdPlusOne - 1];
            if (held.File() == bird.File() && held.Name() == bird.Name()) {
                return at;
            }
        }
    }
}
