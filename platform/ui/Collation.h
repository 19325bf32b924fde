// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCollator>
#include <QStringList>
#include <vector>

// The order of a sorted list box: Finnish alphabetical order, case ignored.
const QCollator& FinnishCollator();

// The indexes of the rows in that order; rows that compare equal keep their
// order, as adding them one by one after the rows that sort before or equal
// to each would.
std::vector<qsizetype> CollationOrder(const QStringList& rows);

// The rows in that order.
QStringList SortedByCollation(const QStringList& rows);
