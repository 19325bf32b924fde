// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Resources.h"

// The program's templates and icon, and the words of its message box;
// RegisterProgramResources hands them to the platform, before the first
// window opens. The program's own texts it reads itself (res/Strings.h).
const DialogTemplate* FindProgramTemplate(int id);
HICON ProgramIcon(int id);
void RegisterProgramResources();
