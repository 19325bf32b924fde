// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CStockData.h"

// Writes the number m_nForgotten in decimal, so a default-constructed entry gives "0", not empty
// text.
std::string CStockData::GetForgottenText() const { return std::to_string(m_nForgotten); }
