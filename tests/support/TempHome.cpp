// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/Globals.h"
#include "platform/file/FileSystem.h"

namespace fs = std::filesystem;

TempHome::TempHome() {
    m_oldCwd = fs::current_path().string();
    const char* home = std::getenv("HOME");
    m_oldHome = home != nullptr ? home : "";
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    m_hadDataHome = dataHome != nullptr;
    m_oldDataHome = m_hadDataHome ? dataHome : "";

    fs::create_directories(StartFolder());
    ::setenv("HOME", Root().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (Root() + "data").c_str(), 1);
    fs::current_path(StartFolder());
    ResetGlobals();
}

TempHome::~TempHome() {
    fs::current_path(m_oldCwd);
    ::setenv("HOME", m_oldHome.c_str(), 1);
    if (m_hadDataHome) {
        ::setenv("XDG_DATA_HOME", m_oldDataHome.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    ResetGlobals();
}

std::string TempHome::InstallDir() const { return Root() + "data/Tirlitti/"; }

void TempHome::WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempHome::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool TempHome::Exists(const std::string& path) { return fs::exists(path); }
