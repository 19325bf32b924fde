#pragma once

#include <string>

#include "platform/msgbox/MessageBox.h"

// The real message box: title "Tirlitti", Finnish buttons.
int QtMessageBox(const std::string& text, unsigned type);
