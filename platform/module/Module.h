// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The address of a symbol in one of the program's own modules, which the
// program loads when a part that needs a large library is first used, so
// that a start which never uses it never pays for linking that library.
// The module is found by its file name alone along the program's run path,
// and it stays loaded until the program ends. nullptr, with the loader's
// reason in error, when the module cannot be loaded or lacks the symbol.
void* ModuleSymbol(const std::string& file, const char* symbol, std::string& error);
