// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/window/TextTableModel.h"

#include <utility>

TextTableModel::TextTableModel(QStringList headers, std::set<int> numberColumns, QObject* parent)
    : QAbstractTableModel(parent),
      m_headers(std::move(headers)),
      m_numberColumns(std::move(numberColumns)) {}

void TextTableModel::SetRows(std::vector<QStringList> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return m_rows[static_cast<size_t>(index.row())].value(index.column());
    }
    if (role == Qt::TextAlignmentRole && m_numberColumns.contains(index.column())) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return {};
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return m_headers.value(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
