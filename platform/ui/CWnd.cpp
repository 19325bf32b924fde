// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/CWnd.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/Announcer.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/QtText.h"

// A control that is disabled or hidden with the focus leaves the keys with
// its dialog instead of the focus jumping to the next control, where Enter
// or a letter would act on it unasked.
void CWnd::HandFocusToDialog() {
    if (m_pWidget->hasFocus() && !m_pWidget->isWindow()) {
        m_pWidget->window()->setFocus(Qt::OtherFocusReason);
    }
}

void CWnd::EnableWindow(bool enable) {
    if (!m_pWidget) {
        return;
    }
    if (!enable) {
        HandFocusToDialog();
    }
    m_pWidget->setEnabled(enable);
}

bool CWnd::IsWindowEnabled() const { return m_pWidget && m_pWidget->isEnabled(); }

bool CWnd::IsWindowVisible() const { return m_pWidget && m_pWidget->isVisible(); }

void CWnd::ShowWindow(int command) {
    if (!m_pWidget) {
        return;
    }
    if (command == SW_HIDE) {
        HandFocusToDialog();
    }
    m_pWidget->setVisible(command != SW_HIDE);
    if (command == SW_SHOW && m_pWidget->isWindow()) {
        // A window that is shown comes to the front, ready for the keys.
        m_pWidget->activateWindow();
    }
}

void CWnd::SetWindowText(const std::string& text) {
    const QString qtext = ToQString(text);
    if (auto* edit = dynamic_cast<EditControl*>(m_pWidget.data())) {
        edit->SetProgramText(qtext);
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_pWidget)) {
        button->setText(qtext);
    } else if (auto* label = qobject_cast<QLabel*>(m_pWidget)) {
        label->setText(qtext);
    } else if (m_pWidget) {
        m_pWidget->setWindowTitle(qtext);
    }
}

std::string CWnd::GetWindowText() const {
    if (auto* edit = qobject_cast<QLineEdit*>(m_pWidget)) {
        return FromQString(edit->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_pWidget)) {
        return FromQString(button->text());
    } else if (auto* label = qobject_cast<QLabel*>(m_pWidget)) {
        return FromQString(label->text());
    }
    return m_pWidget ? FromQString(m_pWidget->windowTitle()) : std::string();
}

void CWnd::SetFocus() {
    if (m_pWidget) {
        m_pWidget->setFocus(Qt::OtherFocusReason);
    }
}

bool CWnd::HasFocus() const { return m_pWidget && m_pWidget->hasFocus(); }

void CWnd::Announce(const std::string& text) {
    if (m_pWidget) {
        Announcer::Of(m_pWidget)->Announce(ToQString(text));
    }
}

void CWnd::Invalidate() {
    if (m_pWidget) {
        m_pWidget->update();
    }
}
