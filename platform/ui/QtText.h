// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Windows-1252 text at the widget boundary.
QString ToQString(std::string_view text);
std::string FromQString(const QString& text);
