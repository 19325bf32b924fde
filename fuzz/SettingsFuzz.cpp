// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader on any bytes in memory, in pieces of any size: it must
// not crash, hang or leak, and the folders it gives must be trimmed lines
// that are no comments.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/Globals.h"
#include "data/Settings.h"
#include "fuzz/MemoryText.h"
#include "platform/text/TextUtil.h"

namespace {

bool IsFolderLine(const std::string& folder) {
    return Trim(folder).size() == folder.size() && folder.find_first_of("%\n") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [seed, text] = SeedAndText(data, size);
    g_strSoundDir1.clear();
    g_strSoundDir2.clear();
    MemoryText lines(text, seed);
    ReadSoundFolders(lines);
    if (!IsFolderLine(g_strSoundDir1) || !IsFolderLine(g_strSoundDir2)) {
        std::abort();
    }
    return 0;
}
