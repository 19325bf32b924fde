// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The values that the dialogs share, reached by name.

// Folders end in "/" and are held as the file system names them; a file
// name from a list is appended with JoinPath.

// The program's own folder: $XDG_DATA_HOME/Tirlitti/.
extern std::string g_strInstallDir;
// The folders in which the birds' sound files are looked for, from the settings.
extern std::string g_strSoundDir1;
extern std::string g_strSoundDir2;
// An existing settings file was read at start-up (a later start).
extern bool g_bSettingsRead;

// The current own list: its name and its file (no folder); empty when none.
extern std::string g_strListName;
extern std::string g_strListFile;
// The full path of the list file that the quiz tests and writes back.
extern std::string g_strQuizFile;
// The quiz tests the own list rather than all birds.
extern bool g_bQuizOwnList;
// The list editor holds changes that were neither saved nor declined.
extern bool g_bOwnListChanged;

// $XDG_DATA_HOME (or ~/.local/share) followed by "Tirlitti/".
std::string DefaultInstallDir();

// Gives every value above its start value: the program starts with them, and
// each test starts again from them.
void ResetGlobals();
