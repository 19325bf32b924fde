// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A fresh folder of its own under the system's temporary folder, for one
// test, benchmark or fuzz run; it goes with all that it holds, whatever mode
// the run left it in, when the object goes. Header only, so that the fuzz
// build, which has no test library, takes it too.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tirlitti-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        m_folder = pattern + "/";
    }
    ~TempFolder() {
        namespace fs = std::filesystem;
        std::error_code ignored;
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_folder, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ending in "/", as the program holds folders.
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
};
