// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "data/CStockDataList.h"

// Where each bird of a list of distinct birds stands, a bird being its sound
// file and its name. The table holds the birds' places in the list, and it
// reads their texts from the list as it finds them, so that it may follow a
// list being filled, whose texts move as it grows.
class BirdPlaces {
public:
    // Room for room birds of birds; none of them taken yet.
    BirdPlaces(const CStockDataList& birds, int32_t room);
    // Every bird of birds.
    explicit BirdPlaces(const CStockDataList& birds);

    // The place of bird in the list, or -1.
    int32_t Find(const CStockData& bird) const;
    // The place of bird in the list; place, which is then taken for it, when
    // the table has none for it yet.
    int32_t FindOrTake(const CStockData& bird, int32_t place);

private:
    // A place of the table: a bird's place in the list plus one (0 for a
    // free place) and part of the bird's hash, which settles most mismatches
    // without reading the bird's texts.
    struct Slot {
        uint32_t check = 0;
        int32_t birdPlusOne = 0;
    };

    // The slot that holds bird, or else the free one where it would go.
    size_t SlotOf(const CStockData& bird, uint64_t hash) const;

    const CStockDataList& m_birds;
    // Open addressing, at most half full, so that a long list costs no
    // allocation per bird.
    std::vector<Slot> m_slots;
};
