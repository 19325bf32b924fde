#include "platform/ui/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class AccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        const auto* announcer = static_cast<const Announcer*>(widget());
        switch (kind) {
            case QAccessible::Name:
                return announcer->Subject();
            case QAccessible::Description:
                return announcer->Message();
            default:
                return {};
        }
    }
};

QAccessibleInterface* AnnouncerFactory(const QString& /*className*/, QObject* object) {
    auto* announcer = dynamic_cast<Announcer*>(object);
    return announcer != nullptr ? new AccessibleAnnouncer(announcer) : nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* field) : QWidget(field->parentWidget()), m_field(field) {
    [[maybe_unused]] static const bool installed =
        (QAccessible::installFactory(AnnouncerFactory), true);
    setGeometry(field->geometry());
    // Never on the screen, and never shown with its window, which would
    // announce nothing.
    hide();
}

void Announcer::Announce(const QString& text) {
    m_message = text;
    if (!m_field->isVisible()) {
        return;  // a hidden window tells nobody anything
    }
    // A screen reader speaks a notification as it appears.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
}
