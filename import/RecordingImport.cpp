// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/RecordingImport.h"

#include <string_view>
#include <unordered_set>

#include "data/Globals.h"
#include "data/InstallPath.h"
#include "data/ListFile.h"
#include "import/SoundFolders.h"
#include "platform/file/CStdioFile.h"
#include "platform/file/FileSystem.h"
#include "platform/text/TextUtil.h"

namespace {

// The lines of a text file without their line ends; a file that is not
// there has none. False when it is there but cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines, bool& found,
               CFileException& error) {
    CStdioFile file;
    found = file.Open(path, CStdioFile::modeRead | CStdioFile::typeText, &error);
    if (!found) {
        return !NameExists(path);
    }
    std::string line;
    while (file.ReadString(line)) {
        lines.push_back(line);
    }
    file.Close();
    return true;
}

std::string SettingsText(const std::vector<std::string>& oldLines, const SoundFolders& folders) {
    std::string text;
    for (const std::string& line : oldLines) {
        if (line.find('%') != std::string::npos) {
            text += line + "\n";
        }
    }
    text += folders.strFirst + "\n";
    if (!folders.strSecond.empty()) {
        text += folders.strSecond + "\n";
    }
    return text;
}

// The birds that the recordings taken add to the list onDisk (the birds of
// the list file), leaving out any whose file it holds already.
std::vector<CStockData> NewBirds(const CStockDataList& onDisk, std::vector<Recording>& recordings) {
    std::unordered_set<std::string_view> files;
    files.reserve(static_cast<size_t>(onDisk.GetCount()));
    for (const CStockData& bird : onDisk) {
        files.insert(bird.m_strFile);
    }
    std::vector<CStockData> birds;
    for (Recording& recording : recordings) {
        if (WillImport(recording) && !files.contains(recording.strFile)) {
            std::string& name = recording.strName;
            const std::string_view trimmed = Trim(name);
            name.erase(static_cast<size_t>(trimmed.data() + trimmed.size() - name.data()));
            name.erase(0, static_cast<size_t>(trimmed.data() - name.data()));
            birds.emplace_back(std::move(recording.strFile), 0, std::move(name));
        }
    }
    return birds;
}

void WriteLines(CStdioFile& file, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    file.WriteString(text);
}

bool OpenForWriting(CStdioFile& file, const std::string& path, CFileException& error) {
    return file.Open(path, CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText,
                     &error);
}

// Puts the old list back after settings.txt failed to follow it.
bool RestoreList(const std::string& path, const std::vector<std::string>& lines) {
    try {
        CStdioFile file;
        CFileException ignored;
        if (!OpenForWriting(file, path, ignored)) {
            return false;
        }
        WriteLines(file, lines);
        file.Close();
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

}  // namespace

ImportOutcome ImportRecordings(const std::string& folder, std::vector<Recording> recordings,
                               CStockDataList& allBirds) {
    const std::string listPath = JoinPath(g_strInstallDir, kAllBirdsName);
    const std::string settingsPath = JoinPath(g_strInstallDir, kSettingsName);
    ImportOutcome outcome;
    std::vector<std::string> listLines;
    bool listFound = false;
    if (!ReadLines(listPath, listLines, listFound, outcome.error)) {
        outcome.step = ImportOutcome::listUnreadable;
        return outcome;
    }
    CStockDataList birds;
    if (listFound) {
        ReadListFile(listPath, &birds);
    } else {
        // The birds of this run came from the start folder's copy.
        birds = allBirds;
        for (const CStockData& bird : allBirds) {
            std::string line = ListLine(bird.m_strFile, bird.m_strName, bird.GetForgottenText());
            line.pop_back();
            listLines.push_back(std::move(line));
        }
    }
    std::vector<CStockData> newBirds = NewBirds(birds, recordings);
    std::vector<std::string> settingsLines;
    bool settingsFound = false;
    if (!ReadLines(settingsPath, settingsLines, settingsFound, outcome.error)) {
        outcome.step = ImportOutcome::settingsUnreadable;
        return outcome;
    }
    const SoundFolders folders = FoldersAfterImport(folder);

    // Both files are written out in full before either replaces its old
    // self, so that only the two renames stand between the old state and
    // the new one.
    try {
        CStdioFile list;
        CStdioFile settings;
        if (!OpenForWriting(list, listPath, outcome.error)) {
            outcome.step = ImportOutcome::notWritten;
            return outcome;
        }
        WriteLines(list, listLines);
        for (const CStockData& bird : newBirds) {
            list.WriteString(ListLine(bird.m_strFile, bird.m_strName, bird.GetForgottenText()));
        }
        if (!OpenForWriting(settings, settingsPath, outcome.error)) {
            outcome.step = ImportOutcome::notWritten;
            return outcome;
        }
        settings.WriteString(SettingsText(settingsLines, folders));
        list.Close();
        try {
            settings.Close();
        } catch (const CFileException& error) {
            outcome.error = error;
            outcome.step = RestoreList(listPath, listLines) ? ImportOutcome::notWritten
                                                            : ImportOutcome::listKept;
            return outcome;
        }
    } catch (const CFileException& error) {
        outcome.error = error;
        outcome.step = ImportOutcome::notWritten;
        return outcome;
    }
    g_strSoundDir1 = folders.strFirst;
    g_strSoundDir2 = folders.strSecond;
    // What a reading of the new file gives, since every line added reads
    // back as it was written.
    outcome.nAdded = static_cast<int>(newBirds.size());
    for (CStockData& bird : newBirds) {
        birds.AddEntry(std::move(bird));
    }
    allBirds = std::move(birds);
    return outcome;
}
