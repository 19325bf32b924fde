#pragma once

#include <QCollator>
#include <QStringList>

// The order of a sorted list box: Finnish alphabetical order, case ignored.
const QCollator& FinnishCollator();

// The rows in that order; rows that compare equal keep their order, as adding
// them one by one after the rows that sort before or equal to each would.
QStringList SortedByCollation(const QStringList& rows);
