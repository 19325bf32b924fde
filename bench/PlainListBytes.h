// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <string>

#include "data/CStockDataList.h"

// The bytes of a list file as the plainest code makes them from the list's
// entries: each field appended and padded with blanks to 30 bytes, then the
// flag in decimal and CR LF. A save of a list has to make them, so a baseline
// for it makes them too, within the time measured.
inline std::string PlainListBytes(const CStockDataList& list) {
    constexpr size_t kWidth = 30;
    std::string bytes;
    for (const CStockData& entry : list) {
        bytes += entry.File();
        bytes.append(kWidth - std::min(kWidth, entry.File().size()), ' ');
        bytes += "#   ";
        bytes += entry.Name();
        bytes.append(kWidth - std::min(kWidth, entry.Name().size()), ' ');
        bytes += '@';
        bytes += std::to_string(entry.Forgotten());
        bytes += "\r\n";
    }
    return bytes;
}
