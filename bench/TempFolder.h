#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
// A fresh temporary folder for one benchmark run, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tirlitti-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        m_folder = pattern + "/";
    }
    ~TempFolder() { std::filesystem::remove_all(m_folder); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ending in "/", as the program holds folders.
    std::string Folder() const { return m_folder; }

private:
    std::string m_folder;
};
