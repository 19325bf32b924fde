// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of a disc image's cue sheet on any bytes in memory, in pieces of
// any size: it must not crash, hang or leak, every name it gives must lie
// within one line, and the pieces must not change what it gives.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/MemoryText.h"
#include "platform/media/CueSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [seed, text] = SeedAndText(data, size);
    MemoryText lines(text, seed);
    const std::optional<std::vector<std::string>> files = CueSheetDataFiles(lines);
    MemoryText wholeLines(text, 0);
    if (files != CueSheetDataFiles(wholeLines)) {
        std::abort();
    }
    for (const std::string& name : files.value_or(std::vector<std::string>())) {
        if (name.find('\n') != std::string::npos || text.find(name) == std::string_view::npos) {
            std::abort();
        }
    }
    return 0;
}
