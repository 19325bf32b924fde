// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

enum ShowCommand : int { SW_HIDE = 0, SW_SHOW = 5 };

// A window or control that the program talks to; texts are Windows-1252.
class CWnd {
public:
    virtual ~CWnd() = default;

    void Attach(QWidget* widget) { m_pWidget = widget; }
    QWidget* GetWidget() const { return m_pWidget; }

    void EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    bool IsWindowVisible() const;
    void ShowWindow(int command);
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void SetFocus();
    bool HasFocus() const;
    // Tells a screen reader what was just done here, as the focus stays.
    void Announce(const std::string& text);
    // Asks for a repaint of the whole window with its background erased.
    void Invalidate();

protected:
    // Null again once the window is gone, so a member bound to a control of
    // a closed dialog does nothing instead of touching freed memory.
    QPointer<QWidget> m_pWidget;

private:
    void HandFocusToDialog();
};
