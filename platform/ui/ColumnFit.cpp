// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/ColumnFit.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <vector>

namespace {

// The cells whose texts come nearest the widest are sized by the delegate.
constexpr size_t kCellsSized = 16;

// The width of a text in a font, summed from the advances of its
// characters: what laying it out gives but for kerning, at a small part of
// the cost. A text of characters that join, combine or stand outside a
// line is laid out instead, and so is measured exactly.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : m_metrics(font) { m_advances.fill(-1); }

    qreal operator()(const QString& text) {
        qreal width = 0;
        for (const QChar character : text) {
            const char16_t code = character.unicode();
            if (code >= kPlainEnd || code < u' ' || (code >= 0x7f && code < 0xa0) || code == 0xad) {
                return m_metrics.horizontalAdvance(text);
            }
            qreal& advance = m_advances[code];
            if (advance < 0) {
                advance = m_metrics.horizontalAdvance(character);
            }
            width += advance;
        }
        return width;
    }

    // What kerning may take from or add to a text, beyond which a text
    // summed narrower than another is not laid out wider.
    qreal Slack() const { return m_metrics.averageCharWidth(); }

private:
    // Latin letters and their signs, before the combining marks.
    static constexpr char16_t kPlainEnd = 0x300;
    QFontMetricsF m_metrics;
    std::array<qreal, kPlainEnd> m_advances;
};

// The width that the view's delegate gives the widest cell of column, as
// the item view would work it out, for a column whose cells differ only in
// their texts. Laying out every cell would cost more than the whole of the
// rest of a table's filling, so each text is summed and only the widest few
// are sized by the delegate.
int WidestCell(const QTableView& table, int column, TextWidths& widthOf) {
    const QAbstractItemModel& model = *table.model();
    std::vector<std::pair<qreal, int>> rows;
    rows.reserve(static_cast<size_t>(model.rowCount()));
    for (int row = 0; row < model.rowCount(); ++row) {
        rows.emplace_back(widthOf(model.index(row, column).data().toString()), row);
    }
    const auto sized =
        rows.begin() + static_cast<std::ptrdiff_t>(std::min(kCellsSized, rows.size()));
    std::partial_sort(rows.begin(), sized, rows.end(), std::greater<>());
    int widest = 0;
    for (auto cell = rows.begin();
         cell != sized && cell->first >= rows.front().first - widthOf.Slack(); ++cell) {
        widest =
            std::max(widest, table.sizeHintForIndex(model.index(cell->second, column)).width());
    }
    // The grid takes a pixel of each column.
    return table.showGrid() ? widest + 1 : widest;
}

std::vector<int> ContentWidths(const QTableView& table) {
    TextWidths widthOf(table.font());
    std::vector<int> widths;
    for (int column = 0; column < table.model()->columnCount(); ++column) {
        widths.push_back(std::max(table.horizontalHeader()->sectionSizeHint(column),
                                  WidestCell(table, column, widthOf)));
    }
    return widths;
}

// It lives as long as the table's viewport, which a table has before its
// model and loses before it: the model's last reset, as the table is
// destroyed, finds no fitter. The texts are measured when they or the font
// change, once each time; a resize only shares the room out again.
class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView& table, int fillColumn)
        : QObject(table.viewport()), m_table(table), m_nFillColumn(fillColumn) {
        QHeaderView* header = table.horizontalHeader();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::Interactive);
        table.viewport()->installEventFilter(this);
        QAbstractItemModel* model = table.model();
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::MeasureSoon);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::MeasureSoon);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnFitter::MeasureSoon);
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::MeasureSoon);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFitter::MeasureSoon);
        MeasureAndFit();
    }

    const std::vector<int>& Widths() const { return m_widths; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Nothing of the table is asked before the event is known to be a
        // resize or a new font: a table being destroyed sends its viewport
        // other events. A font given to the table reaches its viewport too.
        if (event->type() == QEvent::FontChange) {
            // Measured once the header has taken the new font too.
            QMetaObject::invokeMethod(this, &ColumnFitter::MeasureAndFit, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize) {
            Fit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A table filled or changed cell by cell is measured once, when the
    // changes have been made: measuring at each would grow with the square
    // of its rows.
    void MeasureSoon() {
        if (!m_bMeasureDue) {
            m_bMeasureDue = true;
            QMetaObject::invokeMethod(this, &ColumnFitter::MeasureAndFit, Qt::QueuedConnection);
        }
    }

    void MeasureAndFit() {
        m_bMeasureDue = false;
        m_widths = ContentWidths(m_table);
        Fit();
    }

    void Fit() {
        std::vector<int> widths = m_widths;
        const int columns = static_cast<int>(widths.size());
        const int room = m_table.viewport()->width() - std::reduce(widths.begin(), widths.end());
        if (room > 0 && m_nFillColumn < columns) {
            widths[static_cast<size_t>(m_nFillColumn)] += room;
        }
        for (int column = 0; column < columns; ++column) {
            m_table.setColumnWidth(column, widths[static_cast<size_t>(column)]);
        }
    }

    QTableView& m_table;
    int m_nFillColumn;
    std::vector<int> m_widths;
    bool m_bMeasureDue = false;
};

// What a fitted table's texts take, as its fitter last measured them.
int ContentWidth(const QTableView& table) {
    for (const QObject* child : table.viewport()->children()) {
        if (const auto* fitter = dynamic_cast<const ColumnFitter*>(child)) {
            return std::reduce(fitter->Widths().begin(), fitter->Widths().end());
        }
    }
    const std::vector<int> widths = ContentWidths(table);
    return std::reduce(widths.begin(), widths.end());
}

}  // namespace

void FitColumns(QTableView& table, int fillColumn) { new ColumnFitter(table, fillColumn); }

void ShareRoomByColumns(QBoxLayout& row, const std::vector<QTableView*>& tables) {
    const auto share = [&row, tables] {
        for (size_t i = 0; i < tables.size(); ++i) {
            row.setStretch(static_cast<int>(i), ContentWidth(*tables[i]));
        }
    };
    // After the tables' fitters, which measure a new model on the next turn
    // of the event loop.
    for (QTableView* table : tables) {
        QObject::connect(table->model(), &QAbstractItemModel::modelReset, &row, share,
                         Qt::QueuedConnection);
    }
    share();
}
