// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

constexpr const char* kAnnouncer = "announcer";

// The status line carries the control's name; the notification in it only
// the news.
class AccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::StatusBar) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<const Announcer*>(widget())->Subject()
                                         : QString();
    }
};

class AccessibleNotification : public QAccessibleWidget {
public:
    explicit AccessibleNotification(QWidget* notification, const Announcer* announcer)
        : QAccessibleWidget(notification, QAccessible::Notification), m_announcer(announcer) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Description ? m_announcer->Message() : QString();
    }

private:
    const Announcer* m_announcer;
};

QAccessibleInterface* AnnouncerFactory(const QString& /*className*/, QObject* object) {
    if (auto* announcer = dynamic_cast<Announcer*>(object)) {
        return new AccessibleAnnouncer(announcer);
    }
    auto* parent =
        object->parent() != nullptr ? dynamic_cast<Announcer*>(object->parent()) : nullptr;
    if (parent != nullptr && object->isWidgetType()) {
        return new AccessibleNotification(static_cast<QWidget*>(object), parent);
    }
    return nullptr;
}

}  // namespace

Announcer* Announcer::Of(QWidget* control) {
    auto* announcer = dynamic_cast<Announcer*>(control->property(kAnnouncer).value<QObject*>());
    if (announcer == nullptr) {
        announcer = new Announcer(control);
        control->setProperty(kAnnouncer, QVariant::fromValue(static_cast<QObject*>(announcer)));
    }
    return announcer;
}

Announcer::Announcer(QWidget* control) : m_control(control), m_notification(new QWidget(this)) {
    [[maybe_unused]] static const bool installed =
        (QAccessible::installFactory(AnnouncerFactory), true);
    // A window of its own that is never shown: it goes with the control.
    QObject::connect(control, &QObject::destroyed, this, [this] { delete this; });
}

void Announcer::Announce(const QString& text) {
    m_message = text;
    if (!m_control->isVisible()) {
        return;  // a hidden window tells nobody anything
    }
    // A screen reader speaks a notification as it appears.
    QAccessibleEvent shown(m_notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent hidden(m_notification, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
}
