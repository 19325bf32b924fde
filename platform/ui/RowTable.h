// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QTableView>

// What a view of rows chosen whole does as the focus enters it, after the
// view's own handling: it reads out the row chosen, once the view's own word
// of the focus has named the table; with none chosen it keeps no caret on a
// row, so that the first arrow key chooses the top row instead of passing it
// (Qt would put the caret on the top row unchosen, and a screen reader would
// read it as if it were chosen).
void EnterRows(QAbstractItemView& view);

// A view of rows chosen whole, as a screen reader should meet it.
template <class View>
class RowView : public View {
public:
    using View::View;

protected:
    void focusInEvent(QFocusEvent* event) override {
        View::focusInEvent(event);
        EnterRows(*this);
    }
};

// A read-only table of rows chosen whole.
class RowTable : public RowView<QTableView> {
public:
    explicit RowTable(QWidget* parent);
};
