// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/window/ProgressChart.h"

#include <QDate>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

#include "platform/ui/QtText.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

constexpr int kMinDayWidth = 14;
constexpr int kMaxBarWidth = 28;
const QColor kBarColour(120, 160, 215);
const QColor kShareColour(0, 110, 40);

// A scale of whole numbers that reaches at least most: 1, 2, 5, 10, 20, 50...
int64_t ScaleTop(int64_t most) {
    int64_t step = 1;
    while (true) {
        for (const int64_t top : {step, step * 2, step * 5}) {
            if (top >= most) {
                return top;
            }
        }
        step *= 10;
    }
}

QString DayLabel(const std::string& day) {
    const QDate date = QDate::fromString(QString::fromStdString(day), Qt::ISODate);
    return date.toString(QStringLiteral("d.M."));
}

}  // namespace

ProgressChart::ProgressChart(QWidget* parent) : QWidget(parent) {
    // A screen reader reaches the chart by Tab and reads its summary.
    setFocusPolicy(Qt::TabFocus);
    setMinimumHeight(170);
}

void ProgressChart::SetDays(std::vector<DayFigures> days, const QString& summary) {
    m_days = std::move(days);
    m_summary = summary;
    setAccessibleName(summary);
    update();
}

QSize ProgressChart::sizeHint() const { return {640, 220}; }

QRect ProgressChart::PlotArea() const {
    const int line = fontMetrics().height();
    return rect().adjusted(line * 3, line * 2 + 6, -line * 3, -line - 8);
}

int ProgressChart::DaysShown() const {
    const int fit = std::max(1, PlotArea().width() / kMinDayWidth);
    return std::min(static_cast<int>(m_days.size()), fit);
}

void ProgressChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const int line = painter.fontMetrics().height();
    painter.setPen(palette().text().color());
    painter.drawText(QRect(0, 2, width(), line), Qt::AlignHCenter, m_summary);
    if (hasFocus()) {
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QRect plot = PlotArea();
    const int shown = DaysShown();
    if (shown == 0 || plot.width() <= 0 || plot.height() <= 0) {
        return;
    }

    // The legend, above the plot: bars on the left scale, points on the right.
    const QString answers = ToQString(LoadString(IDS_PROGRESS_ANSWERS));
    const QString share = ToQString(LoadString(IDS_PROGRESS_RIGHT_SHARE));
    const int legendY = line + 4;
    painter.fillRect(QRect(plot.left(), legendY + 3, 10, 10), kBarColour);
    painter.drawText(QPoint(plot.left() + 14, legendY + line - 4), answers);
    painter.setBrush(kShareColour);
    painter.setPen(kShareColour);
    painter.drawEllipse(
        QPoint(plot.right() - painter.fontMetrics().horizontalAdvance(share) - 10, legendY + 8), 4,
        4);
    painter.drawText(QRect(plot.left(), legendY, plot.width(), line), Qt::AlignRight, share);

    const auto first = m_days.end() - shown;
    int64_t most = 1;
    for (auto day = first; day != m_days.end(); ++day) {
        most = std::max(most, day->answers);
    }
    const int64_t top = ScaleTop(most);

    painter.setPen(palette().mid().color());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    painter.drawLine(plot.topRight(), plot.bottomRight());
    painter.setPen(palette().text().color());
    const QRect leftScale(0, plot.top() - line / 2, plot.left() - 4, line);
    painter.drawText(leftScale, Qt::AlignRight, QString::number(top));
    painter.drawText(leftScale.translated(0, plot.height()), Qt::AlignRight, QStringLiteral("0"));
    const QRect rightScale(plot.right() + 4, plot.top() - line / 2, line * 3, line);
    painter.drawText(rightScale, Qt::AlignLeft, QStringLiteral("100 %"));
    painter.drawText(rightScale.translated(0, plot.height()), Qt::AlignLeft, QStringLiteral("0 %"));

    const double dayWidth = static_cast<double>(plot.width()) / shown;
    const int barWidth = std::clamp(static_cast<int>(dayWidth * 0.6), 2, kMaxBarWidth);
    const int labelEvery =
        std::max(1, painter.fontMetrics().horizontalAdvance(QStringLiteral("30.12. ")) /
                            std::max(1, static_cast<int>(dayWidth)) +
                        1);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shareLine;
    for (int i = 0; i < shown; ++i) {
        const DayFigures& day = first[i];
        const int centre = plot.left() + static_cast<int>(dayWidth * (i + 0.5));
        const int barHeight = static_cast<int>(plot.height() * day.answers / top);
        painter.fillRect(
            QRect(centre - barWidth / 2, plot.bottom() - barHeight, barWidth, barHeight),
            kBarColour);
        const QPointF point(centre, plot.bottom() - plot.height() * static_cast<double>(day.right) /
                                                        static_cast<double>(day.answers));
        if (i == 0) {
            shareLine.moveTo(point);
        } else {
            shareLine.lineTo(point);
        }
        // Labelled from the latest day back, so that the latest always has one.
        if ((shown - 1 - i) % labelEvery == 0) {
            painter.setPen(palette().text().color());
            painter.drawText(QRect(centre - line * 2, plot.bottom() + 4, line * 4, line),
                             Qt::AlignHCenter, DayLabel(day.day));
        }
    }
    painter.setPen(QPen(kShareColour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shareLine);
    painter.setBrush(kShareColour);
    for (int i = 0; i < shown; ++i) {
        painter.drawEllipse(shareLine.elementAt(i), 3.5, 3.5);
    }
}
