// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "history/ProgressFigures.h"

// The orders in which the progress window lists its figures. Names go in
// Finnish alphabetical order, as in every list of the program.

// The lowest share of right answers first; equal shares by name.
std::vector<BirdFigures> HardestFirst(std::vector<BirdFigures> birds);

// The pairs mixed up most often first; equal counts by the bird's name, then
// by the answer's.
std::vector<ConfusionFigures> MostConfusedFirst(std::vector<ConfusionFigures> confusions);

// A share of right answers as the window shows it, rounded to a whole
// percent: "82 %".
QString SharePercent(int64_t right, int64_t answers);
