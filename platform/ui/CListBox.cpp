// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/CListBox.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <numeric>

#include "platform/ui/Collation.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Resources.h"

// The program's own changes to a list box tell the dialog nothing: only the
// user's choice of a row does.

namespace {

// Whether the rows keep Finnish alphabetical order, from the template.
constexpr const char* kSorted = "sorted";

QListWidget* ListOf(const QPointer<QWidget>& widget) { return qobject_cast<QListWidget*>(widget); }

constexpr const char* kOwnName = "ownName";

// A screen reader says how many rows a box has, but nothing at all of an
// empty one beyond its name: so the name says it is empty.
void NameByRows(QListWidget* list) {
    if (!list->property(kOwnName).isValid()) {
        list->setProperty(kOwnName, list->accessibleName());
    }
    const QString own = list->property(kOwnName).toString();
    const QString empty = ToQString(GetEmptyListName());
    list->setAccessibleName(
        list->count() == 0 && !empty.isEmpty() ? QString(empty).replace("%1", own) : own);
}

// A box that gets the focus with no row chosen keeps no caret on a row
// either. Qt would put one on the top row without choosing it: a screen
// reader would read that row out as if it were chosen, and the first arrow
// key would go past it. So the first arrow key chooses the top row.
class ListBoxWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* event) override {
        NameByRows(this);
        QListWidget::focusInEvent(event);
        if (!selectionModel()->hasSelection() && currentIndex().isValid()) {
            const QSignalBlocker quiet(this);
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }
};

// The first row of a sorted box at which goesBefore, given how the row's
// text compares with text, stops holding; a halving search, since a long
// box's rows are many.
template <typename GoesBefore>
int FirstRowPast(const QListWidget* list, const QString& text, GoesBefore goesBefore) {
    int low = 0;
    int high = list->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (goesBefore(FinnishCollator().compare(list->item(middle)->text(), text))) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

}  // namespace

QListWidget* CListBox::CreateWidget(const ControlTemplate& control, QWidget* parent) {
    auto* list = new ListBoxWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy((control.style & styleVScroll) ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setProperty(kSorted, bool(control.style & styleSorted));
    // Every row is one line of the one font: the view need not measure each.
    list->setUniformItemSizes(true);
    return list;
}

void CListBox::ResetContent() {
    if (QListWidget* list = ListOf(m_pWidget)) {
        const QSignalBlocker quiet(list);
        list->clear();
        NameByRows(list);
    }
    m_rowData.clear();
}

int CListBox::AddString(const std::string& text) {
    QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr) {
        return -1;
    }
    const QString shown = ToQString(text);
    // After the rows that sort before or equal to it.
    const int row = list->property(kSorted).toBool()
                        ? FirstRowPast(list, shown, [](int compared) { return compared <= 0; })
                        : list->count();
    const QSignalBlocker quiet(list);
    list->insertItem(row, shown);
    m_rowData.insert(m_rowData.begin() + row, 0);
    NameByRows(list);
    return row;
}

void CListBox::SetStrings(const std::vector<std::string_view>& texts,
                          const std::vector<int64_t>& data) {
    QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr) {
        return;
    }
    // The old rows go first, so that the new rows' texts and items take the
    // memory they leave: freed only after the new texts are made, that
    // memory lies scattered among them, and making a long list's items
    // takes the allocator a good deal longer.
    const QSignalBlocker quiet(list);
    list->clear();
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string_view text : texts) {
        rows.push_back(ToQString(text));
    }
    std::vector<qsizetype> order;
    if (list->property(kSorted).toBool()) {
        order = CollationOrder(rows);
        QStringList sorted;
        sorted.reserve(rows.size());
        for (const qsizetype row : order) {
            sorted.push_back(rows[row]);
        }
        rows.swap(sorted);
    } else {
        order.resize(texts.size());
        std::iota(order.begin(), order.end(), 0);
    }
    list->addItems(rows);
    m_rowData.assign(order.size(), 0);
    if (!data.empty()) {
        for (size_t row = 0; row < order.size(); ++row) {
            m_rowData[row] = data[static_cast<size_t>(order[row])];
        }
    }
    NameByRows(list);
}

void CListBox::DeleteString(int index) {
    QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return;
    }
    const bool selected = GetCurSel() == index;
    const QSignalBlocker quiet(list);
    delete list->takeItem(index);
    m_rowData.erase(m_rowData.begin() + index);
    if (selected) {
        // Qt would move the selection on to the next row.
        list->selectionModel()->clear();
    }
    NameByRows(list);
}

int CListBox::GetCount() const {
    const QListWidget* list = ListOf(m_pWidget);
    return list ? list->count() : 0;
}

std::string CListBox::GetText(int index) const {
    const QListWidget* list = ListOf(m_pWidget);
    // Every Windows-1252 byte survives the trip to the shown text and back.
    return list && index >= 0 && index < list->count() ? FromQString(list->item(index)->text())
                                                       : std::string();
}

int CListBox::FindExactString(const std::string& text) const {
    const QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr) {
        return LB_ERR;
    }
    const QString wanted = ToQString(text);
    // A sorted box holds the text, if at all, among the rows that sort alike
    // with it, which lie together: only those are looked at.
    const bool sorted = list->property(kSorted).toBool();
    int row = sorted ? FirstRowPast(list, wanted, [](int compared) { return compared < 0; }) : 0;
    for (; row < list->count(); ++row) {
        const QString shown = list->item(row)->text();
        if (shown == wanted) {
            return row;
        }
        if (sorted && FinnishCollator().compare(shown, wanted) != 0) {
            break;
        }
    }
    return LB_ERR;
}

int CListBox::GetCurSel() const {
    const QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr) {
        return LB_ERR;
    }
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? LB_ERR : selected.first().row();
}

void CListBox::SetCurSel(int index) {
    QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr) {
        return;
    }
    const QSignalBlocker quiet(list);
    if (index >= 0 && index < list->count()) {
        list->setCurrentRow(index);
    } else {
        list->selectionModel()->clear();
    }
}

int CListBox::SelectString(const std::string& prefix) {
    QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr) {
        return LB_ERR;
    }
    const QString wanted = ToQString(prefix);
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(wanted, Qt::CaseInsensitive)) {
            const QSignalBlocker quiet(list);
            list->setCurrentRow(row);
            return row;
        }
    }
    return LB_ERR;
}

void CListBox::SetTopIndex(int index) {
    QListWidget* list = ListOf(m_pWidget);
    if (list != nullptr && index >= 0 && index < list->count()) {
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
    }
}

int64_t CListBox::GetItemData(int index) const {
    const QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return LB_ERR;
    }
    return m_rowData[static_cast<size_t>(index)];
}

void CListBox::SetItemData(int index, int64_t data) {
    QListWidget* list = ListOf(m_pWidget);
    if (list != nullptr && index >= 0 && index < list->count()) {
        m_rowData[static_cast<size_t>(index)] = data;
    }
}
