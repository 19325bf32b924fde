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

std::string g_strInstallDir = DefaultInstallDir();
std::string g_strSoundDir1;
std::string g_strSoundDir2;
bool g_bSettingsRead = false;

std::string g_strListName;
std::string g_strListFile;
std::string g_strQuizFile;
bool g_bQuizOwnList = false;
bool g_bOwnListChanged = false;
