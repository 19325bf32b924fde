#include <gtest/gtest.h>

#include "data/CStockDataList.h"

TEST(StockDataList, KeepsCopiesInTheOrderAdded) {
    CStockDataList list;
    EXPECT_EQ(list.GetCount(), 0);
    CStockData entry("a.wav", 0, "Peippo");
    list.AddEntry(entry);
    entry.m_strName = "Punarinta";
    list.AddEntry(entry);
    list.AddEntry(entry);
    entry.m_strName = "changed later";

    std::vector<std::string> names;
    for (const CStockData& kept : list) {
        names.push_back(kept.GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Peippo", "Punarinta", "Punarinta"}));

    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.begin(), list.end());
    list.AddEntry(entry);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(StockDataList, FindByNameTakesTheFirstExactMatch) {
    CStockDataList list;
    list.AddEntry(CStockData("first.wav", 0, "Peippo"));
    list.AddEntry(CStockData("second.wav", 1, "Peippo"));
    ASSERT_NE(list.FindByName("Peippo"), nullptr);
    EXPECT_EQ(list.FindByName("Peippo")->GetFile(), "first.wav");
    EXPECT_EQ(list.FindByName("peippo"), nullptr);
    EXPECT_EQ(list.FindByName("Peippo "), nullptr);
}

TEST(StockData, ForgottenTextIsPlainDecimal) {
    EXPECT_EQ(CStockData("", 0, "").GetForgottenText(), "0");
    EXPECT_EQ(CStockData("", 12, "").GetForgottenText(), "12");
    EXPECT_EQ(CStockData("", -3, "").GetForgottenText(), "-3");
}
