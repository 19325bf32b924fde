// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Settings.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/Globals.h"
#include "data/InstallPath.h"
#include "data/ListFile.h"
#include "platform/file/CStdioFile.h"
#include "platform/file/FileSystem.h"
#include "platform/file/PendingFile.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextUtil.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

// A folder line written by a text editor is UTF-8, one written in the list
// files' own code page is Windows-1252; either way the folder is held as the
// file system names it.
std::string FolderOfLine(std::string_view line) {
    const std::string text(line);
    return cp1252::IsUtf8(text) ? text : cp1252::ToUtf8(text);
}

bool EnsureCatalogExists() {
    const std::string path = JoinPath(g_strInstallDir, kCatalogName);
    CStdioFile catalog;
    if (catalog.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) {
        catalog.Close();
        return true;
    }
    if (!CreateTextFile(catalog, path)) {
        return false;
    }
    catalog.Close();
    return true;
}

bool WriteFirstSettings() {
    MakeFolders(g_strInstallDir);
    const std::string path = JoinPath(g_strInstallDir, kSettingsName);
    CStdioFile settings;
    if (!CreateTextFile(settings, path)) {
        return false;
    }
    g_strSoundDir1 = CurrentFolder();
    settings.WriteString("%" + g_strSoundDir1 + "\n");
    settings.WriteString(g_strSoundDir1 + "\n");
    settings.Close();
    return EnsureCatalogExists();
}

// A copy that cannot be written is reported and the loading goes on: the
// birds are there for this run, and the catalogue is still to be read.
void CopyToInstallFolder(const std::string& installCopy, CStockDataList& allBirds) {
    try {
        WriteListFile(installCopy, &allBirds);
    } catch (const CFileException& error) {
        ReportFileError(error);
    }
}

// A first start in a folder without birds opens with none at all, and only a
// quiz would say so, much later; so the user learns at once where the birds
// were looked for and how to bring in recordings of their own.
void ReportNoBirdsInStartFolder() {
    AfxMessageBox(FormatString(IDS_FIRST_START_NO_BIRDS, {DisplayPath(g_strSoundDir1)}), MB_OK);
}

// Each file waiting in folder goes into its place when one of the paths
// that listedPaths gives has it as its waiting name, and is removed
// otherwise. The paths are asked for only when something waits: a long list
// has many, and nearly every start finds nothing waiting.
void SettlePendingIn(const std::string& folder,
                     const std::function<std::vector<std::string>()>& listedPaths) {
    const std::vector<std::string> waiting = PendingNamesIn(folder);
    if (waiting.empty()) {
        return;
    }
    std::unordered_map<std::string, std::string> pathOfPending;
    for (std::string& path : listedPaths()) {
        pathOfPending.emplace(PendingNameOf(path), std::move(path));
    }
    for (const std::string& pending : waiting) {
        const auto named = pathOfPending.find(pending);
        if (named != pathOfPending.end()) {
            SettleFile(named->second, true);
        } else {
            RemovePending(pending);
        }
    }
}

// A list's file waits under a hidden name while its list is being created or
// deleted; what a kill left waiting goes where the catalogue says. A
// catalogue that cannot be read says nothing, and the files wait on.
void SettlePendingListFiles(const CStockDataList& catalog) {
    SettlePendingIn(g_strInstallDir, [&catalog] {
        std::vector<std::string> paths;
        for (const CStockData& list : catalog) {
            if (std::optional<std::string> path = InstallFilePath(std::string(list.File()))) {
                paths.push_back(std::move(*path));
            }
        }
        return paths;
    });
}

// An import copies its recordings under hidden names and puts them in place
// once the list names them; what a kill left waiting goes where the list
// says, and the rest goes.
void SettlePendingRecordings(const CStockDataList& allBirds) {
    const std::string folder = JoinPath(g_strInstallDir, kRecordingsFolderName);
    SettlePendingIn(folder, [&folder, &allBirds] {
        std::vector<std::string> paths;
        paths.reserve(static_cast<size_t>(allBirds.GetCount()));
        for (const CStockData& bird : allBirds) {
            paths.push_back(JoinPath(folder, bird.File()));
        }
        return paths;
    });
}

// The list of all birds as allBirdsAhead read it; false when there was no
// file to read. A list that could be read only in part is left empty, with
// the fault kept for the user: held, its part could be written over the
// whole file when a quiz of all birds ends.
bool TakeWhole(ListFileReadAhead& allBirdsAhead, CStockDataList& allBirds,
               std::optional<CFileException>& fault) {
    try {
        return allBirdsAhead.Take(allBirds);
    } catch (const CFileException& error) {
        allBirds.RemoveAll();
        fault = error;
        return true;
    }
}

// An import writes the new settings.txt to wait beside its place before it
// puts the new list of all birds in place, and the list's new file keeps its
// temporary name until then: so waiting settings go into their place when
// that name is gone, and are removed while it is there.
void SettleWaitingSettings() {
    const std::string path = JoinPath(g_strInstallDir, kSettingsName);
    if (!NameExists(PendingNameOf(path))) {
        return;
    }
    CFileException ignored;
    if (NameExists(TempFileNameOf(JoinPath(g_strInstallDir, kAllBirdsName)))) {
        SettleFile(path, false);
    } else {
        PutPendingInPlace(path, ignored);
    }
}

}  // namespace

void ReadSoundFolders(LineReader& lines) {
    bool firstLine = true;
    std::string line;
    while (lines.ReadString(line)) {
        if (line.empty() || line.find('%') != std::string::npos) {
            continue;
        }
        (firstLine ? g_strSoundDir1 : g_strSoundDir2) = FolderOfLine(Trim(line));
        firstLine = false;
    }
}

bool ReadSettings() {
    SettleWaitingSettings();
    const std::string path = JoinPath(g_strInstallDir, kSettingsName);
    CStdioFile settings;
    CFileException error;
    if (!settings.Open(path, CStdioFile::modeRead | CStdioFile::typeText, &error)) {
        // Only a settings file that is not there makes a first start: one
        // that cannot be read (no permission, a link to a disk that is not
        // mounted, a folder) would lose the lists' marks and the sound folder
        // to it.
        if (NameExists(path)) {
            ReportFileError(error);
            return false;
        }
        return WriteFirstSettings();
    }
    ReadSoundFolders(settings);
    settings.Close();
    g_bSettingsRead = true;
    return true;
}

ListFileReadAhead ReadAllBirdsAhead() {
    return ListFileReadAhead(JoinPath(g_strInstallDir, kAllBirdsName));
}

void LoadListsAtStartup(bool settingsOk, ListFileReadAhead& allBirdsAhead, CStockDataList& allBirds,
                        CStockDataList& catalog) {
    if (!settingsOk) {
        return;
    }
    RemoveStaleTempFiles(g_strInstallDir);
    const std::string& installCopy = allBirdsAhead.Path();
    std::optional<CFileException> readFault;
    const bool installCopyRead = g_bSettingsRead && TakeWhole(allBirdsAhead, allBirds, readFault);
    // Only the install copy's lines tell which recordings an import listed.
    const bool recordingsKnown = installCopyRead ? !readFault : !NameExists(installCopy);
    if (!installCopyRead) {
        ReadListFile(kAllBirdsName, &allBirds);
        if (allBirds.GetCount() > 0) {
            CopyToInstallFolder(installCopy, allBirds);
        } else {
            // A start folder without birds (a launcher may start the program
            // anywhere) leaves the install copy as it is, so that a start
            // from the folder that holds the list still copies it.
            ReadListFile(installCopy, &allBirds);
        }
    }
    if (!g_bSettingsRead && allBirds.GetCount() == 0) {
        ReportNoBirdsInStartFolder();
    }
    if (ReadListFile(JoinPath(g_strInstallDir, kCatalogName), &catalog)) {
        SettlePendingListFiles(catalog);
    }
    if (recordingsKnown) {
        SettlePendingRecordings(allBirds);
    }
    if (readFault) {
        ReportFileError(*readFault);
    }
}
