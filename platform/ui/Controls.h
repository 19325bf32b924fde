#pragma once

#include <QFont>
#include <QRect>

#include "platform/ui/DialogTemplate.h"

class QWidget;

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

// The font that stands in for the template's "MS Sans Serif" of that size.
QFont DialogFont(int points);

// A control as its template describes it, with the id as its object name.
QWidget* CreateControl(const ControlTemplate& control, QWidget* parent, const DialogUnits& units);
