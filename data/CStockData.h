// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One line of a list file: a bird's sound file and name, or in the catalogue
// an own list's file and name. The texts are views: an entry of a list sees
// the list's own copies, which last as long as the list keeps its entries,
// and an entry made to be added sees whatever it was made from.
class CStockData {
public:
    CStockData() = default;
    CStockData(std::string_view file, int32_t forgotten, std::string_view name)
        : m_nForgotten(forgotten), m_strFile(file), m_strName(name) {}

    std::string GetForgottenText() const;

    int32_t m_nForgotten = 0;
    std::string_view m_strFile;
    std::string_view m_strName;
};
