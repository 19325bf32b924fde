// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "data/CStockDataList.h"
#include "platform/file/LineReader.h"

// Appends the entries of a list file to list. False, with no message, when
// the file cannot be opened.
bool ReadListFile(std::string path, CStockDataList* list);

// Appends the entries of the lines of a list file's text to list.
void ReadListLines(LineReader& lines, CStockDataList* list);

// Writes the list with its flags in decimal. False, after the file-error
// message, when the file cannot be created.
bool WriteListFile(std::string path, CStockDataList* list);

// One line of the list file layout: each field padded with blanks to 30
// bytes (never cut), "#   " between them, then "@", flagText and "\n".
std::string ListLine(const std::string& file, const std::string& name, const std::string& flagText);
