// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "quiz/BirdPlaces.h"

namespace {

// Files and names that birds share pairwise, the empty ones among them: a
// bird is told by both, and neither alone finds it.
std::string File(int i) { return i % 40 == 0 ? "" : "kuovi" + std::to_string(i % 40) + ".wav"; }
std::string Name(int i) { return i < 40 ? "" : "Kuovi " + std::to_string(i / 40); }

}  // namespace

// Filled as a list of distinct birds is made from a longer one, whose texts
// move as the list grows, then asked for birds there and not there.
TEST(BirdPlaces, FindsEachBirdByItsFileAndNameTogether) {
    constexpr int kBirds = 4000;
    CStockDataList birds;
    BirdPlaces places(birds, kBirds);
    for (int i = 0; i < 2 * kBirds; ++i) {
        const int bird = i % kBirds;
        const std::string file = File(bird);
        const std::string name = Name(bird);
        ASSERT_EQ(places.FindOrTake(CStockData(file, 0, name), birds.GetCount()), bird);
        if (i < kBirds) {
            birds.AddEntry(CStockData(file, 0, name));
        }
    }
    const BirdPlaces all(birds);
    for (int bird = 0; bird < kBirds; ++bird) {
        EXPECT_EQ(all.Find(birds[bird]), bird);
    }
    for (const auto& [file, name] : {std::pair<std::string, std::string>{"kuovi1.wav", "Kuovi"},
                                     {"kuovi1.wav", "Kuovi 1000"},
                                     {"kuovi1.wav" + std::string(1, '\0'), ""},
                                     {"", "Kuovi 1x"}}) {
        EXPECT_EQ(places.Find(CStockData(file, 0, name)), -1) << file << "|" << name;
        EXPECT_EQ(all.Find(CStockData(file, 0, name)), -1) << file << "|" << name;
    }
}
