#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

enum ShowCommand : int { SW_HIDE = 0, SW_SHOW = 5 };

// A window or control that the program talks to; texts are Windows-1252.
class CWnd {
public:
    virtual ~CWnd() = default;

    void Attach(QWidget* widget) { m_pWidget = widget; }
    QWidget* GetWidget() const { return m_pWidget; }

    void EnableWindow(bool enable = true);
    void ShowWindow(int command);
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void SetFocus();
    // Asks for a repaint of the whole window with its background erased.
    void Invalidate();

protected:
    // Null again once the window is gone, so a member bound to a control of
    // a closed dialog does nothing instead of touching freed memory.
    QPointer<QWidget> m_pWidget;

private:
    void HandFocusToDialog();
};

class CButton : public CWnd {};

class CEdit : public CWnd {
public:
    // Refuses typing beyond length characters; text already longer stays.
    void LimitText(int length);
};

constexpr int LB_ERR = -1;

// A list box whose rows keep Finnish alphabetical order when it is sorted.
// At most one row is selected, and only the user's own choice of a row tells
// the dialog.
class CListBox : public CWnd {
public:
    void ResetContent();
    // Adds a row in its sorted place and returns its index.
    int AddString(const std::string& text);
    // Replaces every row at once by the texts, in the order in which adding
    // them one by one would leave them.
    void SetStrings(const std::vector<std::string>& texts);
    // Deletes a row; when it was the selected one, no row is selected.
    void DeleteString(int index);
    int GetCount() const;
    std::string GetText(int index) const;
    // The selected row, or LB_ERR.
    int GetCurSel() const;
    // Selects the row; LB_ERR (or any index that is no row) selects none.
    void SetCurSel(int index);
    // Selects the first row, from the top, that begins with prefix, ignoring
    // case; returns its index, or LB_ERR with the selection left as it was.
    int SelectString(const std::string& prefix);
};
