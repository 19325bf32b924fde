// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "data/ListFile.h"
#include "tests/support/TempHome.h"

// The demo list is a data file kept by hand; these keep it usable as the
// list of all birds and as the generator's list of songs to make.

namespace {

const std::string kDemoList = TIRLITTI_DEMO_LIST;

}  // namespace

TEST(DemoList, HoldsFortyBirdsWithDistinctNamesAndFiles) {
    CStockDataList birds;
    ASSERT_TRUE(ReadListFile(kDemoList, &birds));
    EXPECT_GE(birds.GetCount(), 40);
    std::set<std::string> names;
    std::set<std::string> files;
    for (const CStockData& bird : birds) {
        EXPECT_FALSE(bird.Name().empty());
        EXPECT_FALSE(bird.File().empty()) << bird.Name();
        EXPECT_TRUE(names.emplace(bird.Name()).second) << bird.Name();
        EXPECT_TRUE(files.emplace(bird.File()).second) << bird.File();
    }
}

// Byte for byte what the program itself writes (layout, CR LF, flags), so a
// first start copies it into the install folder unchanged.
TEST(DemoList, IsInTheLayoutTheProgramWrites) {
    TempHome home;
    CStockDataList birds;
    ASSERT_TRUE(ReadListFile(kDemoList, &birds));
    const std::string copy = home.Root() + "linnut1.txt";
    ASSERT_TRUE(WriteListFile(copy, &birds));
    EXPECT_EQ(TempHome::ReadFile(copy), TempHome::ReadFile(kDemoList));
}
