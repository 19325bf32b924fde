#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/text/Cp1252.h"

// A fresh temporary folder for one benchmark run, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tirlitti-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        m_osFolder = pattern + "/";
    }
    ~TempFolder() { std::filesystem::remove_all(m_osFolder); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // As the program spells paths: Windows-1252, ending in "/".
    std::string Folder() const { return cp1252::FromUtf8(m_osFolder); }

private:
    std::string m_osFolder;
};
