// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/AccessibleChoice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

// A closed combo box, read as the text of its chosen item; opened, its list
// is a window of its own that a screen reader reads row by row.
class AccessibleChoice : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleChoice(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Chosen() : QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }
    void doAction(const QString& name) override {
        if (name == showMenuAction()) {
            Box()->showPopup();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

    // The chosen item's text, read only, the caret at its start.
    QString text(int start, int end) const override { return Chosen().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Chosen().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    void selection(int /*index*/, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int /*start*/, int /*end*/) override {}
    void removeSelection(int /*index*/) override {}
    void setSelection(int /*index*/, int /*start*/, int /*end*/) override {}
    QRect characterRect(int /*offset*/) const override { return rect(); }
    int offsetAtPoint(const QPoint& /*point*/) const override { return 0; }
    void scrollToSubstring(int /*start*/, int /*end*/) override {}
    QString attributes(int /*offset*/, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
    QString Chosen() const { return Box()->currentText(); }
};

QAccessibleInterface* AccessibleChoiceFactory(const QString& /*className*/, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    return box != nullptr && !box->isEditable() ? new AccessibleChoice(box) : nullptr;
}

}  // namespace

void ReadEveryChoiceByItsText() {
    // Asked before the factory that QApplication installs for its own widgets.
    [[maybe_unused]] static const bool installed =
        (QAccessible::installFactory(AccessibleChoiceFactory), true);
}
