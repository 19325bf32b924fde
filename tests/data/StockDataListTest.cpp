// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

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
