// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/DialogDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <set>

#include "platform/ui/CDialog.h"

QWidget* ControlOf(QWidget* dialog, int id) {
    return dialog->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QWidget* ControlOf(const CDialog& dialog, int id) { return dialog.GetDlgItem(id); }

QAccessibleInterface* AccessibleOf(const CDialog& dialog, int id) {
    return QAccessible::queryAccessibleInterface(ControlOf(dialog, id));
}

void ExpectAccessible(const AccessibleControl& control) {
    class Dialog : public CDialog {
    public:
        using CDialog::CDialog;
    } dialog(control.templateId);
    dialog.Create();
    QAccessibleInterface* reached = AccessibleOf(dialog, control.id);
    EXPECT_EQ(reached->role(), control.role) << control.name;
    EXPECT_EQ(reached->text(QAccessible::Name), QString::fromUtf8(control.name));
}

bool IsShown(const CWnd& window) {
    return window.GetWidget() != nullptr && window.GetWidget()->isVisible();
}

void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
    ProcessEvents();
}

namespace {

QPoint RowCentre(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    return list->visualItemRect(list->item(row)).center();
}

}  // namespace

void ClickRow(QWidget* list, int row) {
    auto* rows = qobject_cast<QListWidget*>(list);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, RowCentre(rows, row));
    ProcessEvents();
}

// The view takes a double-click only on the row that the first press hit.
void DoubleClickRow(QWidget* list, int row) {
    ClickRow(list, row);
    auto* rows = qobject_cast<QListWidget*>(list);
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, RowCentre(rows, row));
    ProcessEvents();
}

void PressKey(QWidget* window, int key) {
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    ProcessEvents();
}

void TypeText(QWidget* window, const QString& text) {
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    // Key by key with the text in the event, as a keyboard layout delivers
    // letters that have no key code of their own.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
    ProcessEvents();
}

namespace {

std::set<QWidget*> VisibleWindows() {
    std::set<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            windows.insert(window);
        }
    }
    return windows;
}

}  // namespace

void WhenDialogOpens(std::function<void(QWidget* dialog)> action) {
    struct Poll {
        std::set<QWidget*> before;
        std::function<void(QWidget*)> action;
        int triesLeft;
        void operator()() {
            for (QWidget* window : VisibleWindows()) {
                if (before.count(window) == 0 && qobject_cast<QDialog*>(window) != nullptr) {
                    action(window);
                    return;
                }
            }
            if (--triesLeft > 0) {
                QTimer::singleShot(1, *this);
            } else {
                ADD_FAILURE() << "no dialog opened";
            }
        }
    };
    QTimer::singleShot(0, Poll{VisibleWindows(), std::move(action), 2000});
}

QString Announced(const QString& control) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(window);
        if (line != nullptr && line->role() == QAccessible::StatusBar &&
            line->text(QAccessible::Name) == control && line->childCount() == 1 &&
            line->child(0)->role() == QAccessible::Notification) {
            return line->child(0)->text(QAccessible::Description);
        }
    }
    return "(no notification)";
}

void ProcessEvents() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

// The items of the popup menu that open shows; then the item at choose is
// chosen by the keyboard, or, for -1, none.
std::vector<std::string> ItemsOfTheMenuOpenedBy(const std::function<void()>& open, int choose) {
    std::vector<std::string> items;
    QTimer::singleShot(0, [&items, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            items.push_back(action->text().toStdString());
        }
        if (choose < 0) {
            menu->close();
            return;
        }
        menu->setActiveAction(menu->actions().value(choose));
        PressKey(menu, Qt::Key_Return);
    });
    open();
    ProcessEvents();
    return items;
}
