// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Globals.h"

#include <cstdlib>

std::string DefaultInstallDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string folder;
    if (dataHome != nullptr && dataHome[0] == '/') {
        folder = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home != nullptr ? home : "") + "/.local/share";
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder + "Tirlitti/";
}

std::string g_strInstallDir;
std::string g_strSoundDir1;
std::string g_strSoundDir2;
bool g_bSettingsRead;

std::string g_strListName;
std::string g_strListFile;
std::string g_strQuizFile;
bool g_bQuizOwnList;
bool g_bOwnListChanged;

// The start values in this one place, so that a value added above is reset
// with the others.
void ResetGlobals() {
    g_strInstallDir = DefaultInstallDir();
    g_strSoundDir1.clear();
    g_strSoundDir2.clear();
    g_bSettingsRead = false;
    g_strListName.clear();
    g_strListFile.clear();
    g_strQuizFile.clear();
    g_bQuizOwnList = false;
    g_bOwnListChanged = false;
}

namespace {

// Given once at static initialisation, before main() runs.
const bool kStarted = (ResetGlobals(), true);

}  // namespace
