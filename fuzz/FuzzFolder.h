// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/msgbox/MessageBox.h"
#include "platform/text/Cp1252.h"
#include "tests/support/TempFolder.h"

// The temporary folder for the files that a fuzz run reads. No input may
// make a reader speak to the user: a message box here is a fault.
class FuzzFolder : public TempFolder {
public:
    FuzzFolder() {
        SetMessageBoxAnswerer([](const std::string& text, unsigned) -> int {
            std::fprintf(stderr, "message box: %s\n", cp1252::ToUtf8(text).c_str());
            std::abort();
        });
    }

    // Writes the bytes as the file name in the folder and returns its path.
    std::string Write(const std::string& name, const uint8_t* data, size_t size) const {
        const std::string osName = Folder() + name;
        std::FILE* file = std::fopen(osName.c_str(), "wb");
        if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
            std::abort();
        }
        return osName;
    }
};
