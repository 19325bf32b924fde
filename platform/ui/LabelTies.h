// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/ui/DialogTemplate.h"

class QWidget;

// Names each edit and list box after the static text just above it, as a
// sighted user reads them together, and ties the two so that a screen
// reader reads the label with the field. The widgets stand in template order.
void TieLabels(const std::vector<ControlTemplate>& controls, const std::vector<QWidget*>& widgets);
