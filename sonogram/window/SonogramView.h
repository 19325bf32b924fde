// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "sonogram/Sonogram.h"

// The picture of a song with its kHz and second marks and a line at the
// playing position; or, where there is no picture, a short text. Its name
// for a screen reader says what it shows.
class SonogramView : public QWidget {
public:
    explicit SonogramView(QWidget* parent);

    void ShowText(const QString& text);
    // Nothing to see yet; a screen reader hears the name.
    void ShowNothing(const QString& name);
    void ShowSonogram(const Sonogram& sonogram);
    bool HasPicture() const { return !m_sonogram.image.isNull(); }
    // Seconds from the start of the song; negative hides the line.
    void SetPlayhead(double seconds);
    // The picture with its marks as it is shown, without the line.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect PlotRect() const;
    int PlayheadX() const;
    void Paint(QPainter& painter) const;
    void PaintPitchMarks(QPainter& painter, const QRect& plot) const;
    void PaintTimeMarks(QPainter& painter, const QRect& plot) const;

    Sonogram m_sonogram;
    QString m_strText;
    // The picture at the size of the plot, made when either changes.
    mutable QImage m_scaled;
    double m_playheadSeconds = -1;
};
