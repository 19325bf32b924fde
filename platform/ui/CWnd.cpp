#include "platform/ui/CWnd.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "platform/text/Cp1252.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

// Straight between the code page and UTF-16, as every list box row of a
// long list goes through here.
QString ToQString(const std::string& text) {
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* unit = out.data();
    for (const char c : text) {
        *unit++ = QChar(static_cast<char16_t>(cp1252::CodePointOf(static_cast<unsigned char>(c))));
    }
    return out;
}

std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;  // a character beyond the BMP, which the code page lacks
        }
        const int byte = unit.isSurrogate() ? -1 : cp1252::ByteOf(unit.unicode());
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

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

void CWnd::Invalidate() {
    if (m_pWidget) {
        m_pWidget->update();
    }
}
