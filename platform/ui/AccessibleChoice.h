// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// From now on, what a screen reader reaches of every combo box: its label as
// its name, and the item chosen as its value and as its text, which is how a
// screen reader that finds no chosen child reads a combo box's value.
// Called once the application object exists.
void ReadEveryChoiceByItsText();
