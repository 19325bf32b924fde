// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// One line of a list file: a bird's sound file and name, or in the catalogue
// an own list's file and name.
class CStockData {
public:
    CStockData() = default;
    CStockData(std::string file, int32_t forgotten, std::string name);

    std::string GetForgottenText() const;

    int32_t m_nForgotten = 0;
    std::string m_strFile;
    std::string m_strName;
};
