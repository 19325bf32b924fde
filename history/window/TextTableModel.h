// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <set>
#include <vector>

// Rows of texts under their column headers, read only. A view asks for the
// rows it shows, so a thousand birds cost their texts and nothing more.
class TextTableModel : public QAbstractTableModel {
public:
    // Numbers stand right in the columns named.
    TextTableModel(QStringList headers, std::set<int> numberColumns, QObject* parent);

    void SetRows(std::vector<QStringList> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headers;
    std::set<int> m_numberColumns;
    std::vector<QStringList> m_rows;
};
