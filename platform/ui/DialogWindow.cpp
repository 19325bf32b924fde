// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/DialogWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/LabelTies.h"
#include "platform/ui/QtText.h"

namespace {

// The room for a dialog's inside on the screen it opens on, the window's
// frame and title bar taken off.
QSize RoomOnScreen(const QWidget* parent) {
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    }
    const QStyle* style = QApplication::style();
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight);
    return screen->availableGeometry().size() - QSize(2 * frame, title + 2 * frame);
}

}  // namespace

DialogWindow::DialogWindow(CDialog& owner, const DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_owner(owner) {
    setWindowTitle(ToQString(dialog.caption));
    setFont(FitDialogFont(DialogFont(dialog.fontPoints), dialog.width, dialog.height,
                          RoomOnScreen(parent)));
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(0, 0, dialog.width, dialog.height).size());
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* widget = CreateControl(control, this, units);
        WatchInput(widget);
        m_tabOrder.push_back(widget);
        if (control.id != -1) {
            m_controls[control.id] = widget;
        }
        if (control.style & styleDefaultButton) {
            m_nDefaultButton = control.id;
        }
    }
    TieLabels(dialog.controls, m_tabOrder);
}

// A list box takes its clicks on its viewport.
void DialogWindow::WatchInput(QWidget* control) {
    control->installEventFilter(this);
    if (auto* view = qobject_cast<QAbstractScrollArea*>(control)) {
        view->viewport()->installEventFilter(this);
    }
}

bool DialogWindow::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            m_bWorkedByKeys = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_bWorkedByKeys = false;
            break;
        default:
            break;
    }
    return false;
}

QWidget* DialogWindow::Control(int id) const {
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

void DialogWindow::AddSystemMenuItem(int id, const QString& text) {
    m_systemMenu.emplace_back(id, text);
}

void DialogWindow::SetSystemMenuItem(int id, const QString& text) {
    for (auto& [itemId, itemText] : m_systemMenu) {
        if (itemId == id) {
            itemText = text;
        }
    }
}

void DialogWindow::ShowWithFocus() {
    show();
    activateWindow();
    for (QWidget* widget : m_tabOrder) {
        if (widget->focusPolicy() == Qt::StrongFocus && widget->isEnabled() &&
            widget->isVisible()) {
            widget->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void DialogWindow::RunModalLoop() { m_modalLoop.exec(); }

void DialogWindow::Finish() { m_modalLoop.quit(); }

void DialogWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Qt paints the dialog beneath a control that repaints itself; that paint
    // is the control's, not the dialog's, or a handler that invalidates a
    // control would paint for ever.
    if (!event->region().subtracted(childrenRegion()).isEmpty()) {
        m_owner.Dispatch([this] { m_owner.OnPaint(); });
    }
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter does what Return does.
    const int key = event->key() == Qt::Key_Enter ? Qt::Key_Return : event->key();
    bool handled = false;
    m_owner.Dispatch([this, key, &handled] { handled = m_owner.PreTranslateKey(key); });
    if (handled) {
        return;
    }
    switch (key) {
        case Qt::Key_Escape:
            m_owner.Dispatch([this] { m_owner.OnCancel(); });
            break;
        case Qt::Key_Return:
            PressEnter();
            break;
        case Qt::Key_F1:
            m_owner.Dispatch([this] { m_owner.OnHelp(); });
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

// Enter presses the focused push button; elsewhere it presses the default
// button while that is enabled, or gives the OK command when the dialog has
// no default button.
void DialogWindow::PressEnter() {
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
        focused->click();
    } else if (m_nDefaultButton != 0) {
        auto* button = qobject_cast<QPushButton*>(Control(m_nDefaultButton));
        if (button != nullptr && button->isEnabled()) {
            button->click();
        }
    } else {
        m_owner.Dispatch([this] { m_owner.OnOK(); });
    }
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The dialog decides whether it closes, as with Escape.
    event->ignore();
    m_owner.Dispatch([this] { m_owner.OnCancel(); });
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (m_systemMenu.empty()) {
        return;
    }
    m_owner.Dispatch([this] { m_owner.OnInitSystemMenu(); });
    QMenu menu(this);
    for (const auto& [id, text] : m_systemMenu) {
        menu.addAction(text)->setData(id);
    }
    // Opened by a key, the menu starts on its first item, which a screen
    // reader then reads at once.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        menu.setActiveAction(menu.actions().first());
    }
    if (const QAction* chosen = menu.exec(event->globalPos())) {
        const int id = chosen->data().toInt();
        m_owner.Dispatch([this, id] { m_owner.OnSysCommand(id); });
    }
}

void DialogWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A window that comes to the front again is painted again, so that what
    // a dialog draws in OnPaint is fresh whenever the user looks at it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        update();
    }
}
