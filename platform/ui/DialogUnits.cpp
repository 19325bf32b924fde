// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/DialogUnits.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>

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

// The templates' sizes were drawn on a desktop whose font was the standard
// 9 points, which is also Qt's own when the desktop names none: there the
// dialogs keep the sizes they always had.
QFont DialogFont(int points) {
    constexpr int kStandardPoints = 9;
    QFont font = QApplication::font();
    font.setPixelSize(std::max(1, points * QFontInfo(font).pixelSize() / kStandardPoints));
    return font;
}

QFont FitDialogFont(QFont font, int width, int height, QSize room) {
    const auto fits = [&](const QFont& candidate) {
        const QSize size = DialogUnits(candidate).ToPixels(0, 0, width, height).size();
        return size.width() <= room.width() && size.height() <= room.height();
    };
    while (!fits(font) && font.pixelSize() > 1) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}
