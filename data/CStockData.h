// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One line of a list file: a bird's sound file and name, or in the catalogue
// an own list's file and name. The texts are views: an entry handed out by a
// list sees the list's own copies, which last until the list next changes,
// and an entry made to be added sees whatever it was made from.
class CStockData {
public:
    CStockData() = default;
    CStockData(std::string_view file, int32_t forgotten, std::string_view name)
        : m_strFile(file), m_strName(name), m_nForgotten(forgotten) {}

    std::string_view File() const { return m_strFile; }
    std::string_view Name() const { return m_strName; }
    int32_t Forgotten() const { return m_nForgotten; }
    std::string GetForgottenText() const;

private:
    std::string_view m_strFile;
    std::string_view m_strName;
    int32_t m_nForgotten = 0;
};
