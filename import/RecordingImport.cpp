// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/RecordingImport.h"

#include <string_view>
#include <utility>

#include "data/InstallPath.h"
#include "data/ListFile.h"
#include "import/RecordingNames.h"
#include "platform/file/CStdioFile.h"
#include "platform/file/FileSystem.h"
#include "platform/file/PendingFile.h"
#include "platform/text/TextUtil.h"

namespace {

// linnut1.txt and settings.txt as they are before the import.
struct OldFiles {
    std::vector<std::string> listLines;  // without their line ends
    CStockDataList birds;                // as the list's lines give them, then the new ones
    std::vector<std::string> settingsLines;
};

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

// False, with the outcome told, when either file is there but cannot be read:
// writing it anew would lose what it holds.
bool ReadOldFiles(const std::string& listPath, const std::string& settingsPath,
                  const CStockDataList& allBirds, OldFiles& old, ImportOutcome& outcome) {
    bool found = false;
    if (!ReadLines(listPath, old.listLines, found, outcome.error)) {
        outcome.step = ImportOutcome::listUnreadable;
        return false;
    }
    if (found) {
        ReadListFile(listPath, &old.birds);
    } else {
        // The birds of this run came from the start folder's copy.
        old.birds = allBirds;
        for (const CStockData& bird : allBirds) {
            std::string line = ListLine(bird.File(), bird.Name(), bird.GetForgottenText());
            line.pop_back();
            old.listLines.push_back(std::move(line));
        }
    }
    if (!ReadLines(settingsPath, old.settingsLines, found, outcome.error)) {
        outcome.step = ImportOutcome::settingsUnreadable;
        return false;
    }
    return true;
}

// The copies of one import, waiting under hidden names until the lists
// name them; those not put in place go with the object.
class WaitingCopies {
public:
    explicit WaitingCopies(std::string folder) : m_strFolder(std::move(folder)) {}
    ~WaitingCopies() { Settle(false); }
    WaitingCopies(const WaitingCopies&) = delete;
    WaitingCopies& operator=(const WaitingCopies&) = delete;

    bool Add(const std::string& source, const std::string& name, CFileException& error) {
        std::string path = JoinPath(m_strFolder, name);
        if (!MakePendingCopy(source, path, error)) {
            return false;
        }
        m_paths.push_back(std::move(path));
        return true;
    }

    // The copies are on disk before the list that names them: their bytes,
    // all written first, then their names.
    bool Sync(CFileException& error) const {
        for (const std::string& path : m_paths) {
            if (const int cause = SyncFile(PendingNameOf(path)); cause != 0) {
                error = CFileException(CFileException::CauseOfErrno(cause, path), path);
                return false;
            }
        }
        if (const int cause = SyncFolder(m_strFolder); cause != 0) {
            error = CFileException(CFileException::CauseOfErrno(cause, m_strFolder), m_strFolder);
            return false;
        }
        return true;
    }

    void Settle(bool wanted) {
        for (const std::string& path : m_paths) {
            SettleFile(path, wanted);
        }
        m_paths.clear();
    }

private:
    std::string m_strFolder;
    std::vector<std::string> m_paths;
};

// Copies the recordings taken that no line of the list plays yet (the list
// as it is on disk now, which may have changed since the folder was
// scanned) and adds their birds to birds; their names lose the blanks at
// their ends, as the list's reader would take them off. False, with the
// error, when a copy cannot be made.
bool AddNewBirds(const std::string& folder, const std::vector<Recording>& recordings,
                 const SoundPlaces& places, CStockDataList& birds, WaitingCopies& copies,
                 CFileException& error) {
    std::vector<std::pair<std::string, std::string_view>> added;
    RecordingNames names(birds, places);
    for (const Recording& recording : recordings) {
        const std::string source = folder + recording.strOsName;
        if (!WillImport(recording) || names.ListedBird(source, recording.strFile) != nullptr) {
            continue;
        }
        std::string name = names.TakeFreeName(recording.strFile);
        if (!copies.Add(source, name, error)) {
            return false;
        }
        added.emplace_back(std::move(name), Trim(recording.strName));
    }
    for (const auto& [file, name] : added) {
        birds.AddEntry(CStockData(file, 0, name));
    }
    return true;
}

// The comment lines stay; the folder lines are the new ones.
std::vector<std::string> SettingsLines(const std::vector<std::string>& oldLines,
                                       const SoundFolders& folders) {
    std::vector<std::string> lines;
    for (const std::string& line : oldLines) {
        if (line.find('%') != std::string::npos) {
            lines.push_back(line);
        }
    }
    lines.push_back(folders.strFirst);
    if (!folders.strSecond.empty()) {
        lines.push_back(folders.strSecond);
    }
    return lines;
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

// The new settings, written out in full to wait beside their place; a
// failure is thrown naming settings.txt, the file that the user knows.
void WriteWaitingSettings(const std::string& settingsPath, const std::vector<std::string>& lines) {
    try {
        CStdioFile settings;
        CFileException error;
        if (!OpenForWriting(settings, PendingNameOf(settingsPath), error)) {
            throw error;
        }
        WriteLines(settings, lines);
        settings.Close();
    } catch (const CFileException& error) {
        throw CFileException(error.GetCause(), settingsPath);
    }
}

// The settings that follow the list wait beside their place while the list
// is put in place, and go in once it is; when they cannot, the old list is
// put back. False, with the outcome told, when the old list stays.
bool FollowWithSettings(const std::string& listPath, const std::string& settingsPath,
                        const OldFiles& old, ImportOutcome& outcome) {
    if (PutPendingInPlace(settingsPath, outcome.error)) {
        return true;
    }
    SettleFile(settingsPath, false);
    if (!RestoreList(listPath, old.listLines)) {
        outcome.step = ImportOutcome::listKept;
    }
    return false;
}

// Writes both files out in full before either replaces its old self. The
// list goes first, since birds whose folder is not yet named only fail to
// play, while a folder named before its birds are listed would drop the old
// second folder's birds; and the new settings wait beside their place
// before the list goes in, so that a cut between the two leaves them to the
// next start, which puts them in place exactly when the list went in
// (SettleWaitingSettings). No settingsLines leave settings.txt as it is.
// False, with the outcome told, when the old state stays.
bool WriteBothFiles(const std::string& listPath, const std::string& settingsPath,
                    const OldFiles& old, int added, const std::vector<std::string>& settingsLines,
                    ImportOutcome& outcome) {
    outcome.step = ImportOutcome::notWritten;
    const bool newSettings = !settingsLines.empty();
    CStdioFile list;
    try {
        if (!OpenForWriting(list, listPath, outcome.error)) {
            return false;
        }
        WriteLines(list, old.listLines);
        WriteListLines(list, old.birds, old.birds.GetCount() - added);
        if (newSettings) {
            WriteWaitingSettings(settingsPath, settingsLines);
        }
        list.Close();
    } catch (const CFileException& error) {
        outcome.error = error;
        // Gone before the list's new file goes with list, as the next start
        // would otherwise take the settings for the list's.
        SettleFile(settingsPath, false);
        return false;
    }
    if (newSettings && !FollowWithSettings(listPath, settingsPath, old, outcome)) {
        return false;
    }
    outcome.step = ImportOutcome::done;
    return true;
}

}  // namespace

ImportOutcome ImportRecordings(const std::string& folder, const std::vector<Recording>& recordings,
                               const SoundPlaces& places, CStockDataList& allBirds) {
    const std::string listPath = JoinPath(places.strInstallDir, kAllBirdsName);
    const std::string settingsPath = JoinPath(places.strInstallDir, kSettingsName);
    ImportOutcome outcome;
    OldFiles old;
    if (!ReadOldFiles(listPath, settingsPath, allBirds, old, outcome)) {
        return outcome;
    }
    const std::string recordingsFolder = RecordingsFolderOf(places);
    MakeFolders(recordingsFolder);
    WaitingCopies copies(recordingsFolder);
    const int listed = old.birds.GetCount();
    if (!AddNewBirds(folder, recordings, places, old.birds, copies, outcome.error) ||
        !copies.Sync(outcome.error)) {
        outcome.step = ImportOutcome::notWritten;
        return outcome;
    }
    const int added = old.birds.GetCount() - listed;
    SoundFolders folders{places.strFirst, places.strSecond, {}};
    std::vector<std::string> settingsLines;
    if (places.strFirst != recordingsFolder) {
        folders = FoldersAfterImport(recordingsFolder, places);
        settingsLines = SettingsLines(old.settingsLines, folders);
        // A settings file that names these folders already stays as it is.
        if (settingsLines == old.settingsLines) {
            settingsLines.clear();
        }
    }
    const bool written = WriteBothFiles(listPath, settingsPath, old, added, settingsLines, outcome);
    // A list kept with its new birds keeps their copies too.
    copies.Settle(written || outcome.step == ImportOutcome::listKept);
    if (!written) {
        return outcome;
    }
    outcome.folders = folders;
    // What a reading of the new file gives, since every line added reads
    // back as it was written.
    outcome.nAdded = added;
    allBirds = std::move(old.birds);
    return outcome;
}
