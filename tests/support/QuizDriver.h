// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "data/CStockDataList.h"
#include "tests/support/FakeMedia.h"

// The name of the bird whose song was opened last, found by its sound file.
std::string BirdPlaying(const FakeMedia& media, const CStockDataList& birds);
