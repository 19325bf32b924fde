// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "history/ProgressFigures.h"

// ReadProgress over SQLite, for a history file that is there.
ProgressFigures ReadDatabaseProgress(const std::string& path,
                                     const std::optional<std::string>& list,
                                     const BirdFiles& birds);
