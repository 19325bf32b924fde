// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "data/ListFile.h"
#include "platform/file/CFileException.h"
#include "platform/file/FileSystem.h"
#include "tests/support/FileLimits.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TempHome.h"

namespace {

struct Entry {
    std::string file;
    int32_t flag;
    std::string name;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << '{' << e.file << '|' << e.flag << '|' << e.name << '}';
}

std::vector<Entry> EntriesOf(const CStockDataList& list) {
    std::vector<Entry> entries;
    for (const CStockData& entry : list) {
        entries.push_back(
            {std::string(entry.File()), entry.Forgotten(), std::string(entry.Name())});
    }
    return entries;
}

int FilesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

class ListFileTest : public testing::Test {
protected:
    std::vector<Entry> Read(const std::string& bytes) {
        TempHome::WriteFile(path, bytes);
        CStockDataList list;
        EXPECT_TRUE(ReadListFile(path, &list));
        return EntriesOf(list);
    }

    TempHome home;
    ScriptedMessageBox messages;
    std::string path = home.Root() + "list.txt";
};

TEST_F(ListFileTest, ReadsEachLineByTheLayoutRules) {
    const std::pair<std::string, std::vector<Entry>> cases[] = {
        {"", {}},
        {"Talitiainen.wav               #   Talitiainen                   @0\r\n",
         {{"Talitiainen.wav", 0, "Talitiainen"}}},
        {"a.wav # Peippo @1 \r\n", {{"a.wav", 1, "Peippo"}}},
        {"\r\n\r\n% a comment # x @1\r\n", {}},
        {"   \r\n", {}},                    // blanks, no "#"
        {"a.wav # Sata%kieli @0\r\n", {}},  // "%" anywhere is a comment
        {"a.wav # no at sign\r\n", {}},
        {"a@b.wav # no at sign after the hash\r\n", {}},
        {"a.wav # Peippo @\r\n", {{"a.wav", 0, "Peippo"}}},
        {"a.wav # Peippo @ab\r\n", {{"a.wav", 0, "Peippo"}}},
        {"a.wav # Peippo @12ab\r\n", {{"a.wav", 12, "Peippo"}}},
        {"a.wav # Peippo @-2\r\n", {{"a.wav", -2, "Peippo"}}},
        {"a.wav # Pei#ppo @1@3\r\n", {{"a.wav", 1, "Pei#ppo"}}},
        {"a@7.wav # Peippo @1\r\n", {{"a@7.wav", 7, "Peippo"}}},  // flag after the first "@"
        {"#@\r\n", {{"", 0, ""}}},
        {"\ta.wav\v#\fPeippo\t@ 1\r\n", {{"a.wav", 1, "Peippo"}}},
        {"a.wav # Peippo @1\nb.wav # Punarinta @0",
         {{"a.wav", 1, "Peippo"}, {"b.wav", 0, "Punarinta"}}},
        {"R\xE4k\xE4ttirastas.wav # R\xE4k\xE4ttirastas @0\r\n",
         {{"R\xE4k\xE4ttirastas.wav", 0, "R\xE4k\xE4ttirastas"}}},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(Read(bytes), expected) << bytes;
    }
}

TEST_F(ListFileTest, ReadingAppendsToWhatTheListHolds) {
    TempHome::WriteFile(path, "a.wav # Peippo @0\r\n");
    CStockDataList list;
    ASSERT_TRUE(ReadListFile(path, &list));
    ASSERT_TRUE(ReadListFile(path, &list));
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(ListFileTest, WhatIsNoRegularFileIsFalseAtOnceWithoutAWordAndTheListUnchanged) {
    // A pipe nobody writes to would hold a reader for ever, /dev/zero would
    // never end, and neither is a list.
    ::mkfifo(path.c_str(), 0644);
    std::filesystem::create_symlink(home.Root() + "gone.txt", home.Root() + "link.txt");
    CStockDataList list;
    list.AddEntry(CStockData("a.wav", 0, "Peippo"));
    for (const std::string& notAList : {home.Root() + "missing.txt", home.Root(), path,
                                        home.Root() + "link.txt", std::string("/dev/zero")}) {
        EXPECT_FALSE(ReadListFile(notAList, &list)) << notAList;
    }
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(messages.All().empty());
}

TEST_F(ListFileTest, AListReadAheadGivesWhatReadingItAtOnceGives) {
    // A short list is read on the spot, a long one on a thread.
    std::string longList;
    for (int i = 0; i < 5000; ++i) {
        longList += "b" + std::to_string(i) + ".wav # Punarinta " + std::to_string(i) + " @0\r\n";
    }
    for (const std::string& text :
         {std::string("a.wav # Peippo @1\r\n% a comment\r\nb.wav # Punarinta @0\r\n"),
          "a.wav # Peippo @1\r\n" + longList}) {
        TempHome::WriteFile(path, text);
        CStockDataList expected;
        ASSERT_TRUE(ReadListFile(path, &expected));
        ListFileReadAhead ahead(path);
        CStockDataList list;
        list.AddEntry(CStockData("c.wav", 0, "Harakka"));
        ASSERT_TRUE(ahead.Take(list));
        EXPECT_EQ(EntriesOf(list), EntriesOf(expected));
        EXPECT_EQ(EntriesOf(list).front(), (Entry{"a.wav", 1, "Peippo"}));
    }

    CStockDataList list;
    list.AddEntry(CStockData("c.wav", 0, "Harakka"));
    ListFileReadAhead missing(home.Root() + "missing.txt");
    EXPECT_FALSE(missing.Take(list));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(messages.All().empty());
}

TEST_F(ListFileTest, AFaultWhileReadingAheadIsThrownWhereTheListIsTaken) {
    // The process's own memory is a regular file that opens, and whose first
    // page, never mapped, cannot be read.
    ListFileReadAhead ahead("/proc/self/mem");
    CStockDataList list;
    EXPECT_THROW(ahead.Take(list), CFileException);
}

TEST_F(ListFileTest, WritesTheLayoutByteForByte) {
    CStockDataList list;
    list.AddEntry(CStockData("Talitiainen.wav", 0, "Talitiainen"));
    list.AddEntry(CStockData(std::string(29, 'f'), 12, std::string(30, 'n')));
    list.AddEntry(CStockData(std::string(31, 'f'), -1, ""));
    ASSERT_TRUE(WriteListFile(path, &list));
    EXPECT_EQ(TempHome::ReadFile(path),
              "Talitiainen.wav               #   Talitiainen                   @0\r\n" +
                  std::string(29, 'f') + " #   " + std::string(30, 'n') + "@12\r\n" +
                  std::string(31, 'f') + "#   " + std::string(30, ' ') + "@-1\r\n");
}

TEST_F(ListFileTest, WhatIsWrittenReadsBackEqual) {
    CStockDataList list;
    list.AddEntry(CStockData("Käki.wav", 1, "Kä#ki"));
    list.AddEntry(CStockData("", 0, ""));
    list.AddEntry(CStockData(std::string(40, 'x'), 3, std::string(45, 'y')));
    ASSERT_TRUE(WriteListFile(path, &list));
    CStockDataList back;
    ASSERT_TRUE(ReadListFile(path, &back));
    EXPECT_EQ(EntriesOf(back), EntriesOf(list));
}

// Lines written by hand, with fields of any length and names that are or
// are not their file's start, come back byte for byte.
TEST_F(ListFileTest, AHandWrittenListIsWrittenBackByteForByte) {
    const std::string longField(100000, 'p');
    const std::string bytes =
        "Harmaasieppo.wav              #   Harmaasieppo                  @70000\r\n" + longField +
        ".wav#   " + longField + "@0\r\n" + "x.wav                         #   " + longField +
        "@2\r\n" + longField + "#   Peippo                        @0\r\n";
    TempHome::WriteFile(path, bytes);
    CStockDataList list;
    ASSERT_TRUE(ReadListFile(path, &list));
    ASSERT_EQ(list.GetCount(), 4);
    ASSERT_TRUE(WriteListFile(path, &list));
    EXPECT_EQ(TempHome::ReadFile(path), bytes);
}

TEST_F(ListFileTest, AnEmptyListGivesAnEmptyFile) {
    TempHome::WriteFile(path, "old contents\r\n");
    CStockDataList empty;
    ASSERT_TRUE(WriteListFile(path, &empty));
    EXPECT_EQ(TempHome::ReadFile(path), "");
}

TEST_F(ListFileTest, AFailedCreateShowsTheFileErrorAndWritesNothing) {
    const std::string badPath = home.Root() + "no such folder/list.txt";
    CStockDataList list;
    list.AddEntry(CStockData("a.wav", 0, "Peippo"));
    EXPECT_FALSE(WriteListFile(badPath, &list));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{badPath + " contains an invalid path."});
    EXPECT_FALSE(TempHome::Exists(badPath));
}

TEST_F(ListFileTest, APipeInPlaceOfTheListIsRefusedAtOnce) {
    ::mkfifo(path.c_str(), 0644);
    CStockDataList list;
    list.AddEntry(CStockData("a.wav", 0, "Peippo"));
    EXPECT_FALSE(WriteListFile(path, &list));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Access to " + path + " was denied."});
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::fifo);
}

TEST_F(ListFileTest, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
    const std::string old = "a.wav # Peippo @1\r\n";
    TempHome::WriteFile(path, old);
    CStockDataList big;
    for (int i = 0; i < 1000; ++i) {
        big.AddEntry(CStockData("song.wav", 0, "Lintu " + std::to_string(i)));
    }
    {
        // A file size limit fails the write part of the way, as a full disk
        // would, and holds for root too.
        FileSizeLimit limit(4096);
        EXPECT_THROW(WriteListFile(path, &big), CFileException);
    }
    EXPECT_EQ(TempHome::ReadFile(path), old);
    EXPECT_EQ(FilesIn(home.Root()), 2);  // the start folder and the list: no temporary file
}

}  // namespace

namespace {

// The reader takes a file in pieces of up to 64 KiB, after smaller first ones:
// lines that cross the end of a piece, and lines longer than a whole piece,
// are read whole.
TEST(ListFile, LinesAcrossTheReadersPiecesAreReadWhole) {
    TempHome home;
    const std::string path = home.Root() + "linnut1.txt";
    const std::string longName(150 * 1024, 'n');
    for (const size_t cut : {4096u, 28672u, 61440u, 126976u}) {  // where pieces end
        // A comment that ends just before the cut puts a bird line across it.
        const std::string lead = "%" + std::string(cut - 20, ' ') + "\r\n";
        TempHome::WriteFile(path, lead + "Peippo.wav   #   Peippo   @1\r\n" + "Pitk\xE4.wav # " +
                                      longName + " @0\r\nK\xE4ki.wav#K\xE4ki@1");
        CStockDataList list;
        ASSERT_TRUE(ReadListFile(path, &list));
        EXPECT_EQ(EntriesOf(list), (std::vector<Entry>{{"Peippo.wav", 1, "Peippo"},
                                                       {"Pitk\xE4.wav", 0, longName},
                                                       {"K\xE4ki.wav", 1, "K\xE4ki"}}))
            << cut;
    }
}

}  // namespace
