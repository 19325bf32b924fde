// The settings reader on any bytes: it must not crash, hang or leak, it must
// take the file for a later start, and the folders it gives must be trimmed
// lines that are no comments.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/Globals.h"
#include "data/Settings.h"
#include "fuzz/FuzzFolder.h"
#include "platform/text/TextUtil.h"

namespace {

bool IsFolderLine(const std::string& folder) {
    return Trim(folder).size() == folder.size() && folder.find_first_of("%\n") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder;
    g_strInstallDir = folder.Folder();
    g_strSoundDir1.clear();
    g_strSoundDir2.clear();
    g_bSettingsRead = false;
    folder.Write("settings.txt", data, size);

    if (!ReadSettings() || !g_bSettingsRead || !IsFolderLine(g_strSoundDir1) ||
        !IsFolderLine(g_strSoundDir2)) {
        std::abort();
    }
    return 0;
}
