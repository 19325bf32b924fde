// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

// A key that does one thing in every window of the program, whichever of
// them has the focus, modal dialogs and message boxes too. It is seen before
// the focused control sees it.
class ApplicationKey : public QObject {
public:
    ApplicationKey(int key, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_nKey;
    std::function<void()> m_action;
};
