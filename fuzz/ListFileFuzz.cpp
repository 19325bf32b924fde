// SPDX-License-Identifier: GPL-3.0-or-later
// The list reader on any bytes in a real file, placed so that they straddle
// the end of the reader's first 64 KiB: it must not crash, hang or leak, and
// it must give the entries that the same bytes give in memory.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/CStockDataList.h"
#include "data/ListFile.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/MemoryText.h"

namespace {

bool SameEntries(const CStockDataList& a, const CStockDataList& b) {
    if (a.GetCount() != b.GetCount()) {
        return false;
    }
    for (int i = 0; i < a.GetCount(); ++i) {
        if (a[i].File() != b[i].File() || a[i].Name() != b[i].Name() ||
            a[i].Forgotten() != b[i].Forgotten()) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder;
    const auto [seed, text] = SeedAndText(data, size);
    // A comment line first, ending up to 4 KiB before the 64 KiB mark.
    const size_t lead = 64 * 1024 - 1 - seed * 16;
    std::string bytes = "%" + std::string(lead - 2, ' ') + "\n";
    bytes += text;

    CStockDataList fromFile;
    if (!ReadListFile(folder.Write("linnut1.txt", reinterpret_cast<const uint8_t*>(bytes.data()),
                                   bytes.size()),
                      &fromFile)) {
        std::abort();
    }
    CStockDataList inMemory;
    MemoryText lines(text, seed);
    ReadListLines(lines, &inMemory);
    if (!SameEntries(fromFile, inMemory)) {
        std::abort();
    }
    return 0;
}
