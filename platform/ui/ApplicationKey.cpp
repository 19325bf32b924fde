// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/ApplicationKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <utility>

ApplicationKey::ApplicationKey(int key, std::function<void()> action)
    : m_nKey(key), m_action(std::move(action)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool ApplicationKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == m_nKey && key->modifiers() == Qt::NoModifier) {
            // Held down, the key does its thing once.
            if (!key->isAutoRepeat()) {
                m_action();
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
