// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "history/ProgressFigures.h"

// The answers day by day: a bar for the number of answers and a point for
// the share of right ones, over the days that have answers, the latest on
// the right. As many of the latest days are drawn as fit; a screen reader
// reads the chart's summary, which is also its title.
class ProgressChart : public QWidget {
public:
    explicit ProgressChart(QWidget* parent);

    void SetDays(std::vector<DayFigures> days, const QString& summary);
    // How many of the latest days the chart has room for at its width.
    int DaysShown() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect PlotArea() const;

    std::vector<DayFigures> m_days;
    QString m_summary;
};
