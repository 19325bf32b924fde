// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFont>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "platform/ui/ColumnFit.h"
#include "tests/support/Clipping.h"
#include "tests/support/DialogDriver.h"

namespace {

// A table of birds at a 16-point font, its name column to take the room
// left, shown at the given width.
class FittedTable : public QTableWidget {
public:
    explicit FittedTable(int width) {
        QFont large = font();
        large.setPointSize(16);
        setFont(large);
        setColumnCount(3);
        setHorizontalHeaderLabels({"Lintu", "Kysytty", "Viimeksi kysytty"});
        FitColumns(*this, 0);
        resize(width, 300);
        show();
        AddRow({"Pikkulepinkäinen", "7", "22.12.2026 23.59"});
        ProcessEvents();
    }

    void AddRow(const QStringList& texts) {
        const int row = rowCount();
        insertRow(row);
        for (int column = 0; column < texts.size(); ++column) {
            setItem(row, column, new QTableWidgetItem(texts[column]));
        }
    }
};

TEST(ColumnFit, EveryTextFitsAndTheRoomLeftGoesToTheFillColumn) {
    FittedTable table(900);
    EXPECT_EQ(ClippedTexts(table), std::vector<std::string>());
    int sum = 0;
    for (int column = 0; column < table.columnCount(); ++column) {
        sum += table.columnWidth(column);
    }
    EXPECT_EQ(sum, table.viewport()->width());
    EXPECT_GT(table.columnWidth(0), table.columnWidth(2));
    EXPECT_EQ(table.horizontalScrollBar()->maximum(), 0);
}

// A longer name, a narrower table, and a larger font, each after the
// columns were first fitted.
TEST(ColumnFit, ColumnsAreFittedAgainAsTheTableChanges) {
    FittedTable table(900);
    table.AddRow({"Pikkulepinkäinen ja Kultarinta", "12", "1.1.2027 8.00"});
    ProcessEvents();
    EXPECT_EQ(ClippedTexts(table), std::vector<std::string>());

    table.item(0, 0)->setText("Mustaselkä-Pikkulepinkäinen");
    ProcessEvents();
    EXPECT_EQ(ClippedTexts(table), std::vector<std::string>());

    QFont larger = table.font();
    larger.setPointSize(24);
    table.setFont(larger);
    ProcessEvents();
    EXPECT_EQ(ClippedTexts(table), std::vector<std::string>());
}

// Where the columns cannot all be held, none is cut short: the table
// scrolls across.
TEST(ColumnFit, ATooNarrowTableScrollsRatherThanClips) {
    FittedTable table(200);
    EXPECT_EQ(ClippedTexts(table), std::vector<std::string>());
    EXPECT_GT(table.horizontalScrollBar()->maximum(), 0);
}

// The texts of a column are not all laid out, but what is fitted is what
// the delegate asks for the widest of them: among many texts alike, long
// narrow ones beside short wide ones, kerned pairs, scripts that join or
// combine, and check boxes.
TEST(ColumnFit, EachColumnIsAsWideAsTheDelegateSizesItsWidestCell) {
    const std::vector<QStringList> columns = {
        {"iiiiiiiiiiiiiiiiiiii", "WWWWWWWWWWWW", "AVAVAVAVAVAVAVAV", "Pikkulepinkäinen"},
        {"شحرور أسود", "ब्लैकबर्ड", "クロウタドリ", "Mustarastas", "👁️‍🗨️🐦‍⬛"},
        {"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", "eeeeee", "ééééé"},
    };
    for (const bool checkable : {false, true}) {
        QTableWidget table;
        // The last column, empty, takes the room left.
        const int fillColumn = static_cast<int>(columns.size()) + 1;
        table.setColumnCount(fillColumn + 1);
        // Many rows of one width, which the widest must stand out from.
        for (int row = 0; row < 100; ++row) {
            table.insertRow(row);
            table.setItem(row, 0,
                          new QTableWidgetItem(QString("%1.12.2026 23.59").arg(row % 28 + 1)));
        }
        for (size_t column = 0; column < columns.size(); ++column) {
            for (int row = 0; row < columns[column].size(); ++row) {
                auto* item = new QTableWidgetItem(columns[column][row]);
                if (checkable) {
                    item->setCheckState(Qt::Checked);
                }
                table.setItem(row * 7, static_cast<int>(column) + 1, item);
            }
        }
        FitColumns(table, fillColumn);
        const QAbstractItemView& view = table;
        for (int column = 0; column < fillColumn; ++column) {
            EXPECT_EQ(table.columnWidth(column),
                      std::max(table.horizontalHeader()->sectionSizeHint(column),
                               view.sizeHintForColumn(column)))
                << column << (checkable ? " with check boxes" : "");
        }
    }
}

}  // namespace
