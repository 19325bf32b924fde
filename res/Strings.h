// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The program's texts by id (res/Resource.h), in Windows-1252; an id that the
// table lacks gives an empty text. No widgets: the rules and the files speak
// to the user through it too.
std::string LoadString(int id);

// The text of id with %1 to %9 replaced by the arguments, as they stand.
std::string FormatString(int id, std::initializer_list<std::string_view> args);
