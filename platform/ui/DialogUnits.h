// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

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

// The dialogs' font at a template's point size: a plain sans serif that
// every desktop has, sized in pixels so that the dialog units, and so the
// layout, come out the same on every screen.
QFont DialogFont(int points);
