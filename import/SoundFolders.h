// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The sound folders that settings.txt names after a folder is imported: the
// new folder first, and the old first folder second, so that the birds that
// were there still play. Folders are held as the file system names them.
struct SoundFolders {
    std::string strFirst;
    std::string strSecond;
    // Old sound folders that are no longer named, whose birds stop playing.
    std::vector<std::string> dropped;
};

// From the sound folders in use now (g_strSoundDir1 and g_strSoundDir2).
SoundFolders FoldersAfterImport(const std::string& folder);

// A folder line of settings.txt reads back as the same folder unless it is
// not UTF-8, holds "%" (a comment) or a control character, or has blanks at
// an end (the reader trims them).
bool FitsSettings(const std::string& folder);
