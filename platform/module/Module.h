// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>
#include <string>

// One of the program's own modules. Each holds a part that needs a large
// library, and is loaded when that part is first used, so that a start
// which never uses it never pays for linking the library. A module is found
// by its file name alone along the program's run path, and once loaded it
// stays until the program ends.
class Module {
public:
    // The entry is the name of the one symbol the module exports.
    Module(std::string file, std::string entry);

    // The entry's address, the module loaded at the first call from any
    // thread; nullptr when it cannot be loaded or lacks the entry.
    const void* Entry();
    // Why Entry gave nullptr, in the loader's words (UTF-8).
    const std::string& Error();

private:
    void Load();

    const std::string m_strFile;
    const std::string m_strEntry;
    std::once_flag m_loaded;
    const void* m_pEntry = nullptr;
    std::string m_strError;
};
