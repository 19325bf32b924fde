// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <future>
#include <string>
#include <thread>

#include "data/CStockDataList.h"
#include "platform/file/LineReader.h"

class CStdioFile;

// Appends the entries of a list file to list. False, with no message, when
// the file cannot be opened.
bool ReadListFile(std::string path, CStockDataList* list);

// A list file read on a thread of its own from the moment this is made, so
// that a long list is read while the caller builds its window; a short one
// is read at once, since starting a thread would take longer. Dropping it
// waits for the reading to end.
class ListFileReadAhead {
public:
    explicit ListFileReadAhead(std::string path);

    const std::string& Path() const { return m_strPath; }
    // Waits for the reading and gives list the entries read, in place of its
    // own; false when the file could not be opened, as ReadListFile. A fault
    // while reading is thrown here, after the entries read before it.
    bool Take(CStockDataList& list);

private:
    struct Reading {
        bool opened = false;
        CStockDataList list;
        std::exception_ptr fault;
    };
    static Reading Read(std::string path);

    std::string m_strPath;
    std::future<Reading> m_reading;
    std::jthread m_reader;
};

// Appends the entries of the lines of a list file's text to list.
void ReadListLines(LineReader& lines, CStockDataList* list);

// Writes the list with its flags in decimal. False, after the file-error
// message, when the file cannot be created.
bool WriteListFile(std::string path, CStockDataList* list);

// Writes the lines of the list's entries from first on, with their flags in
// decimal, to a file open for writing.
void WriteListLines(CStdioFile& file, const CStockDataList& list, int first);

// One line of the list file layout: each field padded with blanks to 30
// bytes (never cut), "#   " between them, then "@", flagText and "\n".
std::string ListLine(std::string_view file, std::string_view name, std::string_view flagText);
