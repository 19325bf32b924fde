// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/CWnd.h"
#include "platform/ui/DialogTemplate.h"

class QListWidget;

constexpr int LB_ERR = -1;

// A list box whose rows keep Finnish alphabetical order when it is sorted.
// At most one row is selected, and only the user's own choice of a row tells
// the dialog.
class CListBox : public CWnd {
public:
    // The list widget that a template's list box is shown as.
    static QListWidget* CreateWidget(const ControlTemplate& control, QWidget* parent);

    void ResetContent();
    // Adds a row in its sorted place and returns its index.
    int AddString(const std::string& text);
    // Replaces every row at once by the texts, in the order in which adding
    // them one by one would leave them. Given data (one for each text), each
    // row carries the data of its text.
    void SetStrings(const std::vector<std::string_view>& texts,
                    const std::vector<int64_t>& data = {});
    // Deletes a row; when it was the selected one, no row is selected.
    void DeleteString(int index);
    int GetCount() const;
    std::string GetText(int index) const;
    // The first row whose text is text byte for byte, or LB_ERR.
    int FindExactString(const std::string& text) const;
    // The selected row, or LB_ERR.
    int GetCurSel() const;
    // Selects the row; LB_ERR (or any index that is no row) selects none.
    void SetCurSel(int index);
    // Selects the first row, from the top, that begins with prefix, ignoring
    // case; returns its index, or LB_ERR with the selection left as it was.
    int SelectString(const std::string& prefix);
    // Scrolls the rows so that this one is the first shown.
    void SetTopIndex(int index);
    // A number that a row carries for the program, unseen by the user: 0
    // until it is set, LB_ERR for an index that is no row.
    int64_t GetItemData(int index) const;
    void SetItemData(int index, int64_t data);
    // The numbers of every row at once, in the rows' order: reading a long
    // box's row by row asks the widget for its length at every row.
    const std::vector<int64_t>& GetAllItemData() const { return m_rowData; }

private:
    // The number each row carries, in the rows' order. Kept here rather than
    // in the rows' items: a second value in every item would cost an
    // allocation per row, which filling a long list feels.
    std::vector<int64_t> m_rowData;
};
