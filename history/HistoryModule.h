// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/module/Module.h"

// The program's history module, loaded at the first answer kept or the
// first reading of a history that is there.
Module& ProgramHistoryModule();

// Why the module gives no history, as the user reads it after "ei voi
// tallentaa" or "ei voi lukea" (Windows-1252).
std::string HistoryNotLoaded(Module& module);
