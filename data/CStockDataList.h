// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "data/CStockData.h"

// Entries in the order they were added, which is the order of the file's
// lines. The list holds its own copies of their texts end to end in one
// block, and each entry as 8 bytes that place its texts there and hold its
// flag: a list of all birds may have hundreds of thousands of lines. An
// entry is handed out as a value whose texts are views of the list's copies;
// they last until the next entry is added or the list is emptied, which may
// move them.
class CStockDataList {
public:
    // Hands out the entries by value, in the list's order.
    class const_iterator {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = CStockData;
        using difference_type = std::ptrdiff_t;
        using reference = CStockData;

        const_iterator() = default;
        const_iterator(const CStockDataList* list, difference_type index)
            : m_pList(list), m_nIndex(index) {}

        CStockData operator*() const { return (*m_pList)[static_cast<int>(m_nIndex)]; }
        CStockData operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() { return *this += 1; }
        const_iterator operator++(int) { return std::exchange(*this, *this + 1); }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) { return std::exchange(*this, *this - 1); }
        const_iterator& operator+=(difference_type n) {
            m_nIndex += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator at, difference_type n) { return at += n; }
        friend const_iterator operator+(difference_type n, const_iterator at) { return at += n; }
        friend const_iterator operator-(const_iterator at, difference_type n) { return at -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.m_nIndex - b.m_nIndex;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.m_nIndex == b.m_nIndex;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.m_nIndex <=> b.m_nIndex;
        }

    private:
        const CStockDataList* m_pList = nullptr;
        difference_type m_nIndex = 0;
    };

    CStockDataList() = default;
    CStockDataList(const CStockDataList& other);
    CStockDataList(CStockDataList&& other) noexcept;
    CStockDataList& operator=(const CStockDataList& other);
    CStockDataList& operator=(CStockDataList&& other) noexcept;

    void AddEntry(const CStockData& entry);
    void RemoveAll();
    // Makes room for count entries in all and for textBytes bytes of their
    // texts, so that filling a long list takes its memory at once.
    void Reserve(size_t count, size_t textBytes);
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The bytes that the entries' texts take in all: what a list of some of
    // them reserves.
    size_t TextBytes() const { return m_nTextSize; }

    CStockData operator[](int index) const {
        const Whole whole = WholeOf(m_entries[static_cast<size_t>(index)]);
        const char* file = m_pText.get() + whole.offset;
        const char* name = whole.sharesFile ? file : file + whole.fileLength;
        return CStockData({file, whole.fileLength}, whole.forgotten, {name, whole.nameLength});
    }
    // The flag of an entry changed in place.
    void SetForgotten(int index, int32_t forgotten);

    // A number no other state of any list has had: it changes whenever
    // entries are added, removed or replaced, so that what was built from
    // the list can tell whether it still matches. Flags changed in place
    // leave it, since the entries' names and order stay. The number is
    // drawn when it is asked for, so that filling a long list does not draw
    // one for each entry; a list is not asked on two threads at once.
    uint64_t Generation() const {
        if (m_generation == kChanged) {
            m_generation = NewGeneration();
        }
        return m_generation;
    }

    // The first entry whose name equals name byte for byte.
    std::optional<CStockData> FindByName(std::string_view name) const;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, static_cast<std::ptrdiff_t>(m_entries.size())}; }

private:
    // An entry in full: where its texts lie in the block (the file's at
    // offset, the name's after it, or, when the file's name starts with the
    // bird's name as the program's own lists have it, at the start of the
    // file's) and its flag.
    struct Whole {
        uint32_t offset;
        uint32_t fileLength;
        uint32_t nameLength;
        bool sharesFile;
        int32_t forgotten;
    };
    // An entry in 8 bytes, as nearly all lines fit. One whose texts or flag
    // do not fit (a line written by hand) is kept whole in m_wholeEntries,
    // at offset, with kWhole for fileLength.
    struct Entry {
        uint32_t offset;
        uint8_t fileLength;
        uint8_t nameLength;  // with kSharesFile when the name is the file's start
        int16_t forgotten;
    };
    static constexpr uint8_t kWhole = 0xFF;
    static constexpr uint8_t kSharesFile = 0x80;

    Whole WholeOf(const Entry& entry) const {
        if (entry.fileLength == kWhole) {
            return m_wholeEntries[entry.offset];
        }
        return {entry.offset, entry.fileLength,
                static_cast<uint32_t>(entry.nameLength & ~kSharesFile),
                (entry.nameLength & kSharesFile) != 0, entry.forgotten};
    }
    // The entry that stands for whole, kept whole beside if it must be.
    Entry Packed(const Whole& whole);

    static constexpr uint64_t kChanged = 0;  // no generation drawn since the last change
    static uint64_t NewGeneration();
    void Changed() { m_generation = kChanged; }
    // Moves the texts to a block of capacity bytes; the block they were in.
    std::unique_ptr<char[]> Grow(size_t capacity);

    std::vector<Entry> m_entries;
    std::vector<Whole> m_wholeEntries;
    // Not value-initialised: a block reserved for a long file is touched only
    // as far as texts fill it.
    std::unique_ptr<char[]> m_pText;
    size_t m_nTextSize = 0;
    size_t m_nTextCapacity = 0;
    mutable uint64_t m_generation = kChanged;
};
