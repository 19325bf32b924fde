#pragma once

#include <QString>
#include <QWidget>

// Tells a screen reader what a field now says. A screen reader reads a text
// that changes away from the focus only when asked, but speaks a
// notification as it appears: this is one, never seen, named after the field.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* field);

    void Announce(const QString& text);
    QString Subject() const { return m_field->accessibleName(); }
    const QString& Message() const { return m_message; }

private:
    QWidget* m_field;
    QString m_message;
};
