// SPDX-License-Identifier: GPL-3.0-or-later
// The list reader on any bytes in memory, in pieces of any size: the lines
// must be those of a plain split, every entry must be trimmed and free of
// "%", and a list whose fields the layout can hold must read back equal from
// the lines written for it.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/CStockDataList.h"
#include "data/ListFile.h"
#include "fuzz/MemoryText.h"
#include "platform/text/TextUtil.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsTrimmed(std::string_view field) { return Trim(field).size() == field.size(); }

// Fields that come back unchanged from a written line.
bool RoundTrips(const CStockData& entry) {
    const auto free = [](std::string_view field) {
        return field.find_first_of("%@\n") == std::string_view::npos;
    };
    return free(entry.File()) && free(entry.Name()) &&
           entry.File().find('#') == std::string_view::npos;
}

CStockDataList ReadList(std::string_view text, uint32_t seed) {
    CStockDataList list;
    MemoryText lines(text, seed);
    ReadListLines(lines, &list);
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [seed, text] = SeedAndText(data, size);
    MemoryText pieces(text, seed);
    std::vector<std::string> lines;
    for (std::string line; pieces.ReadString(line);) {
        lines.push_back(line);
    }
    Check(lines == PlainLines(text));

    const CStockDataList list = ReadList(text, seed);
    std::string written;
    bool roundTrips = true;
    for (const CStockData& entry : list) {
        Check(IsTrimmed(entry.File()) && IsTrimmed(entry.Name()));
        Check(entry.Name().find('%') == std::string_view::npos);
        roundTrips = roundTrips && RoundTrips(entry);
        written += ListLine(entry.File(), entry.Name(), entry.GetForgottenText());
    }
    if (!roundTrips) {
        return 0;
    }
    const CStockDataList back = ReadList(written, seed + 1);
    Check(back.GetCount() == list.GetCount());
    for (int i = 0; i < back.GetCount(); ++i) {
        Check(back[i].File() == list[i].File() && back[i].Name() == list[i].Name() &&
              back[i].Forgotten() == list[i].Forgotten());
    }
    return 0;
}
