// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCollator>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <vector>

// The fair limit for a sorted box: the names in Finnish order, case
// ignored, sorted on the collator's own sort keys as plain Qt code would.
inline QStringList SortedOnCollatorKeys(const QStringList& names) {
    static const QCollator finnish = [] {
        QCollator collator(QLocale(QLocale::Finnish, QLocale::Finland));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator;
    }();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<size_t>(names.size()));
    for (const QString& name : names) {
        keys.push_back(finnish.sortKey(name));
    }
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&keys](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const qsizetype row : order) {
        sorted.push_back(names[row]);
    }
    return sorted;
}
