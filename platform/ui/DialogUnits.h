// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Dialog units scale with the dialog's font: four to the average character
// width across, eight to the character height down.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    QRect ToPixels(int x, int y, int width, int height) const;

private:
    int m_baseX;
    int m_baseY;
};

// The dialogs' font at a template's point size: the desktop's font, grown
// or shrunk by as much as the template's size stands from the desktop's
// standard one, so that a user who has asked the desktop for larger text
// gets it in every dialog, laid out to scale.
QFont DialogFont(int points);

// That font, made smaller where a dialog of width by height dialog units
// would not fit in room at it, so that no part of the dialog is ever off
// the screen.
QFont FitDialogFont(QFont font, int width, int height, QSize room);
