#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/msgbox/MessageBox.h"
#include "platform/text/Cp1252.h"

// A temporary folder for the files that a fuzz run reads, removed when the
// run ends. No input may make a reader speak to the user: a message box here
// is a fault.
class FuzzFolder {
public:
    FuzzFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tirlitti-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        m_osFolder = pattern + "/";
        SetMessageBoxAnswerer([](const std::string& text, unsigned) -> int {
            std::fprintf(stderr, "message box: %s\n", cp1252::ToUtf8(text).c_str());
            std::abort();
        });
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_osFolder, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // Ending in "/", as the program holds folders.
    std::string Folder() const { return m_osFolder; }

    // Writes the bytes as the file name in the folder and returns its path.
    std::string Write(const std::string& name, const uint8_t* data, size_t size) const {
        const std::string osName = m_osFolder + name;
        std::FILE* file = std::fopen(osName.c_str(), "wb");
        if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
            std::abort();
        }
        return osName;
    }

private:
    std::string m_osFolder;
};
