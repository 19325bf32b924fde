// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class QBoxLayout;
class QTableView;

// Keeps each column of table as wide as its header and its widest cell,
// and gives whatever room is left to fillColumn. A table too narrow for
// its columns scrolls across rather than cut their texts short. The
// columns are fitted again whenever the rows or the table's width change.
// The cells of a column are taken to differ only in their texts: one font,
// and a check box or an icon in all of them or in none.
void FitColumns(QTableView& table, int fillColumn);

// Shares row's room among its items, the i-th of which holds tables[i], in
// proportion to the width that each table's columns need, so that each
// gets all it needs whenever the row has room for them all.
void ShareRoomByColumns(QBoxLayout& row, const std::vector<QTableView*>& tables);
