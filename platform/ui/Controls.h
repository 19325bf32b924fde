// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DialogUnits.h"

class QWidget;

// A control as its template describes it, with the id as its object name
// and the name a screen reader gives it.
QWidget* CreateControl(const ControlTemplate& control, QWidget* parent, const DialogUnits& units);
