// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/CStockDataList.h"

TEST(StockDataList, FindByNameTakesTheFirstExactMatch) {
    CStockDataList list;
    list.AddEntry(CStockData("first.wav", 0, "Peippo"));
    list.AddEntry(CStockData("second.wav", 1, "Peippo"));
    ASSERT_TRUE(list.FindByName("Peippo"));
    EXPECT_EQ(list.FindByName("Peippo")->File(), "first.wav");
    EXPECT_FALSE(list.FindByName("peippo"));
    EXPECT_FALSE(list.FindByName("Peippo "));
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
        EXPECT_EQ(entry.Name(), NameOf(i)) << i;
        EXPECT_EQ(entry.File(), std::to_string(i) + ".wav") << i;
        EXPECT_EQ(entry.Forgotten(), i % 2) << i;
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

// Emptied, the list keeps the memory of its texts for the next, which must
// not show through what is kept after it, reserved for or not.
TEST(StockDataList, FilledAgainAfterRemoveAllKeepsOnlyTheNewTexts) {
    CStockDataList list;
    for (int i = 0; i < 3000; ++i) {
        list.AddEntry(CStockData(std::string(50, 'x'), 1, std::string(50, 'y')));
    }
    for (const size_t reserved : {size_t{0}, size_t{100}, size_t{1} << 22}) {
        list.RemoveAll();
        list.Reserve(3000, reserved);
        for (int i = 0; i < 3000; ++i) {
            list.AddEntry(CStockData(std::to_string(i) + ".wav", i % 2, NameOf(i)));
        }
        ExpectNumbered(list, 3000);
    }
}

// Every state of every list has a number of its own, also when lists are
// filled on several threads at once.
TEST(StockDataList, NumbersEveryStateApartAcrossThreads) {
    constexpr int kThreads = 4;
    constexpr int kEntries = 100000;
    std::vector<std::vector<uint64_t>> seen(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&seen, t] {
                CStockDataList list;
                for (int i = 0; i < kEntries; ++i) {
                    list.AddEntry(CStockData("a.wav", 0, "a"));
                    seen[static_cast<size_t>(t)].push_back(list.Generation());
                }
            });
        }
    }
    std::set<uint64_t> numbers;
    for (const std::vector<uint64_t>& ofThread : seen) {
        numbers.insert(ofThread.begin(), ofThread.end());
    }
    EXPECT_EQ(numbers.size(), size_t{kThreads} * kEntries);
    EXPECT_EQ(numbers.count(0), 0U);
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
        EXPECT_EQ(entry.Name(), NameOf(0));
        EXPECT_EQ(entry.File(), "0.wav");
    }
}

// A name that is the start of its file's name shares the file's text; every
// other shape keeps both texts whole, however long, through copying.
TEST(StockDataList, HandsBackEveryShapeOfEntryByteForByte) {
    const std::string longField(100000, 'k');
    const std::string longFile = longField + ".wav";
    // Lengths at the edges of what an entry holds in short.
    const std::string edges[] = {std::string(126, 'e'), std::string(127, 'e'),
                                 std::string(254, 'f'), std::string(255, 'f')};
    const CStockData shapes[] = {
        {"Harmaasieppo.wav", 1, "Harmaasieppo"},
        {"Sinitiainen_2.wav", 0, "Sinitiainen"},
        {"Peippo", 0, "Peippo"},
        {"Peippo", -7, "Peippo.wav"},
        {"XC1234 - Peippo.wav", 2, "Peippo"},
        {"", 0, ""},
        {"a.wav", 0, ""},
        {"", 0, "Kuukkeli"},
        {"R\xe4k\xe4ttirastas 1.wav", 1, "R\xe4k\xe4ttirastas"},
        {longFile, 0, longField},
        {"x.wav", 3, longField},
        {"y.wav", 0, edges[0]},
        {"z.wav", 0, edges[1]},
        {edges[2], 1, "Peippo"},
        {edges[3], 1, "Peippo"},
        {edges[3], 0, edges[1]},
        {"a.wav", 32767, "a"},
        {"b.wav", 32768, "b"},
        {"c.wav", -32768, "c"},
        {"d.wav", -32769, "d"},
        {"e.wav", INT32_MAX, "e"},
        {"f.wav", INT32_MIN, "f"},
    };
    CStockDataList list;
    for (const CStockData& shape : shapes) {
        list.AddEntry(shape);
    }
    const CStockDataList copy = list;
    const CStockDataList* const both[] = {&list, &copy};
    for (const CStockDataList* held : both) {
        ASSERT_EQ(held->GetCount(), static_cast<int>(std::size(shapes)));
        for (int i = 0; i < held->GetCount(); ++i) {
            EXPECT_EQ((*held)[i].File(), shapes[i].File()) << i;
            EXPECT_EQ((*held)[i].Name(), shapes[i].Name()) << i;
            EXPECT_EQ((*held)[i].Forgotten(), shapes[i].Forgotten()) << i;
        }
    }
}

// A flag changed through the list, to any value and back, changes that
// entry alone and leaves the list's generation, as its names and order stay.
TEST(StockDataList, SetsAFlagInPlace) {
    const std::string longName(300, 'n');
    CStockDataList list;
    list.AddEntry(CStockData("a.wav", 0, "a"));
    list.AddEntry(CStockData("b.wav", 0, "b"));
    list.AddEntry(CStockData("c.wav", 0, longName));
    const uint64_t generation = list.Generation();
    for (const int32_t flag : {1, 40000, -1, INT32_MIN, 0}) {
        for (const int entry : {1, 2}) {
            list.SetForgotten(entry, flag);
        }
        EXPECT_EQ(list[0].Forgotten(), 0);
        EXPECT_EQ(list[1].Forgotten(), flag);
        EXPECT_EQ(list[2].Forgotten(), flag);
        EXPECT_EQ(list[1].Name(), "b");
        EXPECT_EQ(list[2].Name(), longName);
        EXPECT_EQ(list[2].File(), "c.wav");
    }
    EXPECT_EQ(list.Generation(), generation);
}
