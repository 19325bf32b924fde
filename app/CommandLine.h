// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// Reads the command line before anything else happens: --help and --version
// print and give the exit status 0, a mistake prints what was wrong with the
// usage and gives 2. Nothing is read or written, and no window system is
// needed, so that they work in any terminal. Empty when the program is to
// start its window; the options of Qt itself are left to Qt.
std::optional<int> HandleCommandLine(int argc, char* argv[]);
