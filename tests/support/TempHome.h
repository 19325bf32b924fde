// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "tests/support/TempFolder.h"

// A fresh home folder for one test: HOME and XDG_DATA_HOME point into it, the
// current folder is its start folder, the program's globals are back at
// their start values (the install folder under the new data home). All of it
// is undone and removed when the object goes.
class TempHome {
public:
    TempHome();
    ~TempHome();

    // Folders end in "/" and are named as the file system names them, like
    // the program's; append a Windows-1252 file name with JoinPath.
    const std::string& Root() const { return m_folder.Folder(); }
    std::string StartFolder() const { return Root() + "start/"; }
    std::string InstallDir() const;

    // Whole-file helpers for fixtures, paths as the program spells them.
    static void WriteFile(const std::string& path, const std::string& bytes);
    static std::string ReadFile(const std::string& path);
    static bool Exists(const std::string& path);

private:
    TempFolder m_folder;
    std::string m_oldCwd;
    std::string m_oldHome;
    std::string m_oldDataHome;
    bool m_hadDataHome;
};
