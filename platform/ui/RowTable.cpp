// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/RowTable.h"

#include <QAccessible>
#include <QItemSelectionModel>
#include <QSignalBlocker>

namespace {

// What the view tells a screen reader when the caret moves, told on entry.
void SpeakCurrentRow(QAbstractItemView& view) {
    const QModelIndex current = view.currentIndex();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    if (!view.hasFocus() || !current.isValid() || table == nullptr ||
        table->tableInterface() == nullptr) {
        return;
    }
    QAccessibleInterface* cell = table->tableInterface()->cellAt(current.row(), current.column());
    if (cell == nullptr) {
        return;
    }
    QAccessibleEvent focus(&view, QAccessible::Focus);
    focus.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

}  // namespace

void EnterRows(QAbstractItemView& view) {
    QItemSelectionModel* selection = view.selectionModel();
    if (selection == nullptr) {
        return;
    }
    if (!selection->hasSelection()) {
        const QSignalBlocker quiet(selection);
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // A view gone meanwhile takes its queued call along.
    QMetaObject::invokeMethod(
        &view, [&view] { SpeakCurrentRow(view); }, Qt::QueuedConnection);
}

RowTable::RowTable(QWidget* parent) : RowView<QTableView>(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
}
