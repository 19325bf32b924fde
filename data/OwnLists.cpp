// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/OwnLists.h"

#include <optional>
#include <vector>

#include "data/Globals.h"
#include "data/InstallPath.h"
#include "data/ListFile.h"
#include "platform/file/CStdioFile.h"
#include "platform/file/FileSystem.h"
#include "platform/file/PendingFile.h"

namespace {

// Writes lines to the catalogue, after what it holds when append is set.
// The old catalogue stays whole until the new one is complete; a failure is
// shown to the user and gives false.
bool WriteCatalog(const std::string& lines, bool append) {
    CStdioFile catalog;
    CFileException error;
    const unsigned flags = CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText |
                           (append ? CStdioFile::modeNoTruncate : 0u);
    if (!catalog.Open(JoinPath(g_strInstallDir, kCatalogName), flags, &error)) {
        ReportFileError(error);
        return false;
    }
    try {
        catalog.WriteString(lines);
        catalog.Close();
    } catch (const CFileException& failed) {
        ReportFileError(failed);
        return false;
    }
    return true;
}

}  // namespace

bool CreateOwnList(const std::string& file, const std::string& name, CStockDataList& catalog) {
    const std::string path = JoinPath(g_strInstallDir, file);
    CFileException error;
    const bool made = MakePendingFile(path, error);
    if (!made) {
        ReportFileError(error);
    }
    // A list that the catalogue does not hold is no list at all: its file
    // comes into place only once the line is there.
    const bool written = WriteCatalog(ListLine(file, name, "0"), true);
    if (made) {
        SettleFile(path, written);
    }
    if (written) {
        catalog.AddEntry(CStockData(file, 0, name));
    }
    return written;
}

bool KeepOwnLists(const std::unordered_set<std::string>& keptNames, CStockDataList& catalog) {
    // The entries kept are what the new catalogue file holds, line for line.
    CStockDataList kept;
    std::unordered_set<std::string> keptFiles;
    std::string lines;
    std::vector<std::string> dropped;
    for (const CStockData& entry : catalog) {
        if (keptNames.count(entry.m_strName) > 0) {
            kept.AddEntry(CStockData(entry.m_strFile, 0, entry.m_strName));
            keptFiles.insert(entry.m_strFile);
            lines += ListLine(entry.m_strFile, entry.m_strName, "0");
        } else {
            dropped.push_back(entry.m_strFile);
        }
    }
    // The files of the lists that go are set aside first and removed once
    // the whole new catalogue is in place: a failure on the way never leaves
    // the catalogue short, nor a list without its file.
    std::vector<std::string> aside;
    for (const std::string& file : dropped) {
        const std::optional<std::string> path = InstallFilePath(file);
        if (!path || keptFiles.count(file) > 0) {
            continue;
        }
        CFileException error;
        if (SetFileAside(*path, error)) {
            aside.push_back(*path);
        } else {
            ReportFileError(error);
        }
    }
    const bool written = WriteCatalog(lines, false);
    for (const std::string& path : aside) {
        SettleFile(path, !written);
    }
    if (written) {
        catalog = std::move(kept);
    }
    return written;
}
