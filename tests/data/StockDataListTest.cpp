// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "data/CStockDataList.h"

TEST(StockDataList, FindByNameTakesTheFirstExactMatch) {
    CStockDataList list;
    list.AddEntry(CStockData("first.wav", 0, "Peippo"));
    list.AddEntry(CStockData("second.wav", 1, "Peippo"));
    ASSERT_NE(list.FindByName("Peippo"), nullptr);
    EXPECT_EQ(list.FindByName("Peippo")->m_strFile, "first.wav");
    EXPECT_EQ(list.FindByName("peippo"), nullptr);
    EXPECT_EQ(list.FindByName("Peippo "), nullptr);
}

namespace {

// A name of its own length for each number, some of them longer than a block
// of the list's texts.
std::string NameOf(int i) {
    return "Lintu " + std::to_string(i) + std::string(i % 7 == 0 ? 3000 : i % 40, 'a');
}

void ExpectNumbered(const CStockDataList& list, int count) {
    ASSERT_EQ(list.GetCount(), count);
    int i = 0;
    for (const CStockData& entry : list) {
        EXPECT_EQ(entry.m_strName, NameOf(i)) << i;
        EXPECT_EQ(entry.m_strFile, std::to_string(i) + ".wav") << i;
        EXPECT_EQ(entry.m_nForgotten, i % 2) << i;
        ++i;
    }
}

}  // namespace

// The list keeps copies of the texts it is given: they outlive what they were
// made from, stay as the list grows, and go along when it is moved or copied.
TEST(StockDataList, KeepsItsOwnTextsThroughGrowingMovingAndCopying) {
    CStockDataList list;
    for (int i = 0; i < 3000; ++i) {
        list.AddEntry(CStockData(std::to_string(i) + ".wav", i % 2, NameOf(i)));
    }
    ExpectNumbered(list, 3000);

    CStockDataList moved = std::move(list);
    EXPECT_EQ(list.GetCount(), 0);
    ExpectNumbered(moved, 3000);

    CStockDataList copy = moved;
    moved.RemoveAll();
    ExpectNumbered(copy, 3000);
    moved = copy;
    copy = CStockDataList();
    ExpectNumbered(moved, 3000);
}

// An entry added from the list itself, while adding moves the entries.
TEST(StockDataList, AddsAnEntryOfItsOwn) {
    CStockDataList list;
    list.AddEntry(CStockData("0.wav", 0, NameOf(0)));
    for (int i = 0; i < 100; ++i) {
        list.AddEntry(*list.begin());
    }
    ASSERT_EQ(list.GetCount(), 101);
    for (const CStockData& entry : list) {
        EXPECT_EQ(entry.m_strName, NameOf(0));
        EXPECT_EQ(entry.m_strFile, "0.wav");
    }
}
