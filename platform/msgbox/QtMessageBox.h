// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/msgbox/MessageBox.h"

// The real message box, with the title and the button words that the
// program registered.
int QtMessageBox(const std::string& text, unsigned type);
