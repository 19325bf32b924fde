#include "data/InstallPath.h"

#include "data/Globals.h"
#include "platform/file/FileSystem.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/text/Cp1252.h"

std::optional<std::string> InstallFilePath(const std::string& fileName) {
    if (fileName.empty() || fileName.find_first_of("/\\") != std::string::npos ||
        fileName.find("..") != std::string::npos) {
        return std::nullopt;
    }
    return JoinPath(g_strInstallDir, fileName);
}

void ReportUnsafeFileName(const std::string& fileName) {
    AfxMessageBox(cp1252::FromUtf8("Listan tiedoston nimi \"") + fileName +
                      cp1252::FromUtf8("\" ei kelpaa:\nsiinä ei saa olla merkkejä / tai \\ "
                                       "eikä kahta pistettä peräkkäin."),
                  MB_OK);
}
