// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/MenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

class ShiftF10 : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) {
            return false;
        }
        // A context menu that its control leaves goes to the control's
        // parents, as one that the menu key opened does.
        auto* widget = static_cast<QWidget*>(watched);
        const QPoint centre = widget->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, widget->mapToGlobal(centre));
        QApplication::sendEvent(widget, &menu);
        return true;
    }
};

}  // namespace

void OpenMenusWithShiftF10() { qApp->installEventFilter(new ShiftF10(qApp)); }
