// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// From now on Shift+F10 opens the context menu of the focused control, as
// the menu key does, on keyboards that have none; the menu of a dialog is
// reached from any of its controls that has no menu of its own. Called once
// the application object exists.
void OpenMenusWithShiftF10();
