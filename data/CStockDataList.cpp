// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CStockDataList.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/text/TextUtil.h"

namespace {

constexpr size_t kFirstTextCapacity = 1024;
// The entries place their texts by 32-bit offsets and lengths.
constexpr size_t kMostTextBytes = std::numeric_limits<uint32_t>::max();

void PutText(char* at, std::string_view text) {
    if (!text.empty()) {
        std::memcpy(at, text.data(), text.size());
    }
}

}  // namespace

CStockDataList::CStockDataList(const CStockDataList& other) { *this = other; }

CStockDataList::CStockDataList(CStockDataList&& other) noexcept { *this = std::move(other); }

CStockDataList& CStockDataList::operator=(const CStockDataList& other) {
    if (this != &other) {
        m_entries = other.m_entries;
        m_wholeEntries = other.m_wholeEntries;
        if (other.m_nTextSize > m_nTextCapacity) {
            m_pText = std::make_unique_for_overwrite<char[]>(other.m_nTextSize);
            m_nTextCapacity = other.m_nTextSize;
        }
        PutText(m_pText.get(), {other.m_pText.get(), other.m_nTextSize});
        m_nTextSize = other.m_nTextSize;
        Changed();
    }
    return *this;
}

// The list moved from is left empty, and so is its block: what it keeps
// next never lands in memory that it has given away.
CStockDataList& CStockDataList::operator=(CStockDataList&& other) noexcept {
    if (this != &other) {
        m_entries = std::exchange(other.m_entries, {});
        m_wholeEntries = std::exchange(other.m_wholeEntries, {});
        m_pText = std::exchange(other.m_pText, nullptr);
        m_nTextSize = std::exchange(other.m_nTextSize, 0);
        m_nTextCapacity = std::exchange(other.m_nTextCapacity, 0);
        other.Changed();
        Changed();
    }
    return *this;
}

void CStockDataList::AddEntry(const CStockData& entry) {
    const std::string_view file = entry.File();
    const std::string_view name = entry.Name();
    const bool shares = file.starts_with(name);
    const size_t bytes = file.size() + (shares ? 0 : name.size());
    if (bytes > kMostTextBytes - m_nTextSize) {
        throw std::length_error("list texts beyond 4 GiB");
    }
    // The entry's texts may be the list's own, so the block they lie in is
    // let go only once they are copied.
    std::unique_ptr<char[]> old;
    if (m_nTextSize + bytes > m_nTextCapacity) {
        old = Grow(std::max({m_nTextSize + bytes, 2 * m_nTextCapacity, kFirstTextCapacity}));
    }
    char* at = m_pText.get() + m_nTextSize;
    PutText(at, file);
    if (!shares) {
        PutText(at + file.size(), name);
    }
    m_entries.push_back(
        Packed({static_cast<uint32_t>(m_nTextSize), static_cast<uint32_t>(file.size()),
                static_cast<uint32_t>(name.size()), shares, entry.Forgotten()}));
    m_nTextSize += bytes;
    Changed();
}

void CStockDataList::SetForgotten(int index, int32_t forgotten) {
    Entry& entry = m_entries[static_cast<size_t>(index)];
    if (entry.fileLength == kWhole) {
        m_wholeEntries[entry.offset].forgotten = forgotten;
        return;
    }
    Whole whole = WholeOf(entry);
    whole.forgotten = forgotten;
    entry = Packed(whole);
}

CStockDataList::Entry CStockDataList::Packed(const Whole& whole) {
    if (whole.fileLength < kWhole && whole.nameLength < kSharesFile &&
        whole.forgotten >= std::numeric_limits<int16_t>::min() &&
        whole.forgotten <= std::numeric_limits<int16_t>::max()) {
        return {whole.offset, static_cast<uint8_t>(whole.fileLength),
                static_cast<uint8_t>(whole.nameLength | (whole.sharesFile ? kSharesFile : 0)),
                static_cast<int16_t>(whole.forgotten)};
    }
    m_wholeEntries.push_back(whole);
    return {static_cast<uint32_t>(m_wholeEntries.size() - 1), kWhole, 0, 0};
}

void CStockDataList::RemoveAll() {
    // The block stays for the texts kept next: a long list filled anew then
    // takes no new memory, whose first touch of every page would cost more
    // than copying the texts.
    m_entries.clear();
    m_wholeEntries.clear();
    m_nTextSize = 0;
    Changed();
}

void CStockDataList::Reserve(size_t count, size_t textBytes) {
    m_entries.reserve(count);
    textBytes = std::min(textBytes, kMostTextBytes - m_nTextSize);
    if (m_nTextSize + textBytes > m_nTextCapacity) {
        Grow(m_nTextSize + textBytes);
    }
}

std::unique_ptr<char[]> CStockDataList::Grow(size_t capacity) {
    std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(capacity);
    PutText(grown.get(), {m_pText.get(), m_nTextSize});
    m_nTextCapacity = capacity;
    return std::exchange(m_pText, std::move(grown));
}

uint64_t CStockDataList::NewGeneration() {
    // Lists are filled on more than one thread (a list file read ahead).
    static std::atomic<uint64_t> last = 0;
    // fetch_add returns the old value, so the first number is 1, never the 0 a new NameIndex
    // starts with.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::optional<CStockData> CStockDataList::FindByName(std::string_view name) const {
    for (const CStockData entry : *this) {
        if (_mbscmp(entry.Name(), name) == 0) {
            return entry;
        }
    }
    return std::nullopt;
}
