// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/DialogTemplate.h"

class QPushButton;
class QWidget;

// A push button as its template describes it. A multiline one wraps its
// text at blanks, and is named for a screen reader by the word its spaced
// letters spell.
QPushButton* CreatePushButton(const ControlTemplate& control, QWidget* parent);
