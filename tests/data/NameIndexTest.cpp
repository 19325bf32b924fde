// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/NameIndex.h"

namespace {

// Many names that share their beginnings or differ in one byte, each coming
// several times, with the empty name among them: in a table this full,
// names meet in the same places and go on past the table's end.
CStockDataList ListOfRepeatedNames(int count) {
    CStockDataList list;
    for (int i = 0; i < count; ++i) {
        // count must be at least 3, or the modulus would be 0. 3 gives the empty name alone, 40
        // gives 13 names, and 5000 gives 238 and not 1666, as 7 divides 1666.
        const int name = i * 7 % (count / 3);
        // Name 7 becomes "Kuovi", two blanks and "7". A name is empty or ends in a digit, so
        // neither "Kuovi" alone nor a name followed by "x" is in the list, which the test below
        // relies on.
        list.AddEntry(CStockData(
            "", 0, name == 0 ? "" : "Kuovi" + std::string(name % 5, ' ') + std::to_string(name)));
    }
    return list;
}

}  // namespace

TEST(NameIndex, FindsTheFirstEntryOfEveryNameAndNoneOfANameNotThere) {
    for (const int count : {3, 40, 5000}) {
        SCOPED_TRACE(count);
        const CStockDataList list = ListOfRepeatedNames(count);
        NameIndex index;
        index.Follow(list);
        std::map<std::string, int> first;
        std::map<std::string, std::vector<int>> all;
        int entry = 0;
        for (const CStockData& bird : list) {
            // try_emplace keeps the first entry of a name that comes again, so first holds the
            // right answer at each step of the walk.
            first.try_emplace(std::string(bird.Name()), entry);
            all[std::string(bird.Name())].push_back(entry);
            EXPECT_EQ(index.FirstOf(entry), first.at(std::string(bird.Name())));
            ++entry;
        }
        for (const auto& [name, entryOfName] : first) {
            EXPECT_EQ(index.FirstOf(name), entryOfName);
            EXPECT_EQ(index.EntriesOf(name), all.at(name));
            EXPECT_EQ(index.FirstOf(name + "x"), -1);
            EXPECT_TRUE(index.EntriesOf(name + "x").empty());
            EXPECT_EQ(NameIndex::EntryOfTag(index.TagOf(name)), entryOfName);
        }
        EXPECT_EQ(index.FirstOf("Kuovi"), -1);
    }
}

TEST(NameIndex, ATagCountsOnlyUntilTheListChanges) {
    NameIndex index;
    EXPECT_EQ(index.FirstOf("Peippo"), -1);
    CStockDataList list;
    index.Follow(list);
    EXPECT_EQ(index.FirstOf("Peippo"), -1);
    list.AddEntry(CStockData("peippo.wav", 0, "Peippo"));
    index.Follow(list);
    const int64_t tag = index.TagOf("Peippo");
    EXPECT_TRUE(index.Holds(tag));
    EXPECT_FALSE(index.Holds(0));
    // A name that is not there has a tag too, standing for entry -1.
    EXPECT_EQ(NameIndex::EntryOfTag(index.TagOf("Kuovi")), -1);
    list.AddEntry(CStockData("kuovi.wav", 0, "Kuovi"));
    index.Follow(list);
    // Peippo's entry has not moved, yet its tag no longer counts once Follow has seen the longer
    // list.
    EXPECT_FALSE(index.Holds(tag));
    EXPECT_EQ(index.FirstOf("Kuovi"), 1);
}
