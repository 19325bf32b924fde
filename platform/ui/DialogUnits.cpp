// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/DialogUnits.h"

#include <QFontMetrics>

// Measures the font once, then scales dialog rectangles by its two base sizes.
DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Averages 52 letters, rounding half up: 390 / 26 = 15, (15 + 1) / 2 = 8.
    m_baseX = (alphabet / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    // Multiplying first keeps the fraction: 6 * 7 / 4 gives 10, not 6.
    return QRect(x * m_baseX / 4, y * m_baseY / 8, width * m_baseX / 4, height * m_baseY / 8);
}

QFont DialogFont(int points) {
    QFont font("DejaVu Sans");
    font.setPixelSize(points * 96 / 72);
    return font;
}
