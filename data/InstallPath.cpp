#include "data/InstallPath.h"

#include "data/Globals.h"
#include "platform/file/FileSystem.h"
#include "platform/msgbox/MessageBox.h"
#include "res/Resource.h"
#include "res/Strings.h"

std::optional<std::string> InstallFilePath(const std::string& fileName) {
    if (fileName.empty() || fileName.find_first_of("/\\") != std::string::npos ||
        fileName.find("..") != std::string::npos) {
        return std::nullopt;
    }
    return JoinPath(g_strInstallDir, fileName);
}

void ReportUnsafeFileName(const std::string& fileName) {
    AfxMessageBox(FormatString(IDS_UNSAFE_FILE_NAME, {fileName}), MB_OK);
}
