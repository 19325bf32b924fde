// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// Tells a screen reader what a control now says, or what was just done to
// it. A screen reader reads a text that changes away from the focus only
// when asked, but speaks a notification as it appears: the announcer is a
// status line of its own, never seen, holding one such notification. It
// stands outside the control's window, so that the screen reader speaks
// the news alone, without the window's caption and the notification's role
// before it.
class Announcer : public QWidget {
public:
    // The control's announcer, made at its first use; it goes with the control.
    static Announcer* Of(QWidget* control);

    void Announce(const QString& text);
    QString Subject() const { return m_control->accessibleName(); }
    const QString& Message() const { return m_message; }

private:
    explicit Announcer(QWidget* control);

    QWidget* m_control;
    QWidget* m_notification;
    QString m_message;
};
