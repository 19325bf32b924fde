// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "platform/ui/CListBox.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Resources.h"

namespace {

// The margin, in dialog units, that a dialog keeps between its edges and its text.
constexpr int kDialogMargin = 7;

QWidget* CreateStaticIcon(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(LoadIcon(control.iconId).pixmap(32, 32));
    return label;
}

}  // namespace

QWidget* CreateControl(const ControlTemplate& control, QWidget* parent, const DialogUnits& units) {
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::pushButton:
            widget = CreatePushButton(control, parent);
            break;
        case ControlKind::checkBox:
            widget = new QCheckBox(ToQString(control.text), parent);
            break;
        case ControlKind::edit:
            widget = EditControl::Create(control, parent);
            break;
        case ControlKind::listBox:
            widget = CListBox::CreateWidget(control, parent);
            break;
        case ControlKind::staticText:
            widget = new QLabel(ToQString(control.text), parent);
            break;
        case ControlKind::staticIcon:
            widget = CreateStaticIcon(control, parent);
            break;
    }
    widget->setObjectName(QString::number(control.id));
    if (!control.accessibleName.empty()) {
        widget->setAccessibleName(ToQString(control.accessibleName));
    }
    widget->setGeometry(units.ToPixels(control.x, control.y, control.width, control.height));
    if (control.kind == ControlKind::edit && control.x == 0 && (control.style & styleReadOnly) &&
        !(control.style & styleBorder)) {
        // Text on the dialog keeps the dialog's margin, as its other text does.
        static_cast<EditControl*>(widget)->KeepOffLeftEdge(
            units.ToPixels(kDialogMargin, 0, 0, 0).x());
    }
    if (control.kind == ControlKind::staticText) {
        // The templates were measured for a narrower font: a label is never cut.
        widget->resize(std::max(widget->width(), widget->sizeHint().width()), widget->height());
    }
    widget->setEnabled(!(control.style & styleDisabled));
    widget->setVisible(!(control.style & styleHidden));
    if (control.kind != ControlKind::staticText && control.kind != ControlKind::staticIcon) {
        widget->setFocusPolicy((control.style & styleTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    return widget;
}
