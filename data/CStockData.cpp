// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CStockData.h"

#include <utility>

CStockData::CStockData(std::string file, int32_t forgotten, std::string name)
    : m_nForgotten(forgotten), m_strFile(std::move(file)), m_strName(std::move(name)) {}

std::string CStockData::GetForgottenText() const { return std::to_string(m_nForgotten); }
