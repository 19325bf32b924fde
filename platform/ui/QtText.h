// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

// Windows-1252 text at the widget boundary.
QString ToQString(const std::string& text);
std::string FromQString(const QString& text);
