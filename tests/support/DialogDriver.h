// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class CDialog;
class CWnd;

// Drives real dialogs the way a user would, from inside a test.

// The control of a dialog window by its id.
QWidget* ControlOf(QWidget* dialog, int id);
QWidget* ControlOf(const CDialog& dialog, int id);

// What a screen reader reaches of a control.
QAccessibleInterface* AccessibleOf(const CDialog& dialog, int id);

// A control, on a dialog made from its template, as a screen reader finds it.
struct AccessibleControl {
    int templateId;
    int id;
    QAccessible::Role role;
    const char* name;  // UTF-8
};
void ExpectAccessible(const AccessibleControl& control);

// The window is there and shown on the screen.
bool IsShown(const CWnd& window);

void Click(QWidget* control);
// A click, or a double-click, on a row of a list box.
void ClickRow(QWidget* list, int row);
void DoubleClickRow(QWidget* list, int row);
void PressKey(QWidget* window, int key);
// Types into the control that has the focus, as keystrokes.
void TypeText(QWidget* window, const QString& text);

// What a screen reader last heard announced about the control of that name,
// found as a screen reader finds it: the notification in the status line
// named after the control. "(no notification)" when nothing was ever
// announced about it.
QString Announced(const QString& control);

// A modal dialog blocks its caller until it closes: this runs action on the
// next modal dialog once it is shown, from inside its loop.
void WhenDialogOpens(std::function<void(QWidget* dialog)> action);

// The items of the popup menu that open shows; then the item at choose is
// chosen by the keyboard, or, for -1, none.
std::vector<std::string> ItemsOfTheMenuOpenedBy(const std::function<void()>& open, int choose);

// Lets queued events and paints run.
void ProcessEvents();
