// SPDX-License-Identifier: GPL-3.0-or-later
#include "sonogram/window/SonogramView.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "platform/ui/QtText.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

// Shows either a text or a sonogram with its pitch and time axes, and a playhead line over the
// picture. The Show methods replace the state and clear m_scaled, the picture stretched to the
// plot, which Paint makes again when its size does not fit. Marks, picture and playhead all take
// their place from PlotRect, so they agree. The playhead is drawn in paintEvent alone, so moving
// it repaints narrow strips from m_scaled, and Render leaves it out.
constexpr int kTickLength = 4;
constexpr int kKHzStep = 1;
const QColor kPlayheadColour(200, 0, 0);
const QColor kFrameColour(128, 128, 128);

// Second marks far enough apart for their labels.
double SecondStep(double seconds, int width, int labelWidth) {
    for (const double step : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0}) {
        // 60 s across 600 pixels with labels 24 wide needs 48 pixels between marks: a step of 2 s
        // gives 20 and 5 s gives 50, so 5 is taken.
        if (width * step / seconds >= 2 * labelWidth) {
            return step;
        }
    }
    return 600;
}

}  // namespace

SonogramView::SonogramView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // Qt then builds the menu from the widget's own actions.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void SonogramView::ShowText(const QString& text) {
    // Goes first, as it clears m_strText.
    ShowNothing(text);
    m_strText = text;
}

void SonogramView::ShowNothing(const QString& name) {
    m_sonogram = Sonogram();
    m_scaled = QImage();
    m_strText.clear();
    // Below zero means no playhead.
    m_playheadSeconds = -1;
    setAccessibleName(name);
    update();
}

void SonogramView::ShowSonogram(const Sonogram& sonogram) {
    m_sonogram = sonogram;
    // The new picture may be shown at the old one's size, and then only a null m_scaled makes
    // Paint scale again. The playhead is kept: a position set before the picture came shows at
    // once.
    m_scaled = QImage();
    m_strText.clear();
    setAccessibleName(DescribeSonogram(sonogram));
    update();
}

void SonogramView::SetPlayhead(double seconds) {
    const int before = PlayheadX();
    m_playheadSeconds = seconds;
    const int after = PlayheadX();
    // Moves within one pixel cost no painting.
    if (after == before) {
        return;
    }
    // Only the strips of the old and the new line are painted again.
    const QRect plot = PlotRect();
    for (const int x : {before, after}) {
        if (x >= 0) {
            // One pixel to spare on each side of the line.
            update(QRect(x - 1, plot.top(), 3, plot.height()));
        }
    }
}

QImage SonogramView::Render() const {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Base));
    QPainter painter(&image);
    // A painter on an image does not take the widget's font by itself. The marks measure with the
    // painter's font and PlotRect with the widget's, so the two must match.
    painter.setFont(font());
    Paint(painter);
    return image;
}

void SonogramView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect plot = PlotRect();
    // While the line moves, only the picture beneath its strips is painted.
    if (HasPicture() && m_scaled.size() == plot.size() && plot.contains(event->rect())) {
        // The source is the same rectangle counted from the plot's corner: with the plot at x 30,
        // a strip at 100 comes from 70. A strip that reaches past the plot's edge goes to Paint
        // instead.
        painter.drawImage(event->rect().topLeft(), m_scaled,
                          event->rect().translated(-plot.topLeft()));
    } else {
        Paint(painter);
    }
    const int x = PlayheadX();
    if (x >= 0) {
        painter.setPen(kPlayheadColour);
        painter.drawLine(x, plot.top(), x, plot.bottom());
    }
}

void SonogramView::resizeEvent(QResizeEvent* event) {
    m_scaled = QImage();
    QWidget::resizeEvent(event);
}

void SonogramView::keyPressEvent(QKeyEvent* event) {
    // Shift+F10 opens the context menu, as the menu key does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QPoint centre = rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, mapToGlobal(centre));
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
        QCoreApplication::sendEvent(this, &menu);
        return;
    }
    QWidget::keyPressEvent(event);
}

QRect SonogramView::PlotRect() const {
    const QFontMetrics metrics(font());
    const int left = metrics.horizontalAdvance(QStringLiteral("12")) + 2 * kTickLength + 8;
    const int top = metrics.height() + metrics.height() / 2;
    const int bottom = metrics.height() + kTickLength + 4;
    const int right = metrics.horizontalAdvance(ToQString(LoadString(IDS_SONOGRAM_SECONDS))) + 8;
    return rect().adjusted(left, top, -right, -bottom);
}

int SonogramView::PlayheadX() const {
    if (m_playheadSeconds < 0 || !HasPicture() || m_sonogram.secondsAcross <= 0) {
        return -1;
    }
    const QRect plot = PlotRect();
    // Past the end the line stays at the right edge: a share of 1 lands on plot.right(), as the
    // width less 1 is what it multiplies.
    const double share = std::min(m_playheadSeconds / m_sonogram.secondsAcross, 1.0);
    return plot.left() + static_cast<int>(std::lround(share * (plot.width() - 1)));
}

void SonogramView::Paint(QPainter& painter) const {
    if (!HasPicture()) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         m_strText);
        return;
    }
    const QRect plot = PlotRect();
    // A small widget can leave nothing between the margins.
    if (plot.width() < 1 || plot.height() < 1) {
        return;
    }
    if (m_scaled.size() != plot.size()) {
        m_scaled =
            m_sonogram.image.scaled(plot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter.drawImage(plot.topLeft(), m_scaled);
    painter.setPen(kFrameColour);
    // The outline reaches one pixel past the given width and height, so the frame lies just
    // outside the picture, and a strip within the plot never covers it.
    painter.drawRect(plot.adjusted(-1, -1, 0, 0));
    painter.setPen(palette().color(QPalette::Text));
    PaintPitchMarks(painter, plot);
    PaintTimeMarks(painter, plot);
}

void SonogramView::PaintPitchMarks(QPainter& painter, const QRect& plot) const {
    const QFontMetrics metrics(painter.font());
    const int kHzTop = static_cast<int>(Sonogram::kTopHz / 1000);
    // Every kHz a mark; a label where there is room for one.
    const int labelEvery = plot.height() / kHzTop >= metrics.height() ? 1 : 2;
    for (int kHz = 0; kHz <= kHzTop; kHz += kKHzStep) {
        const int y =
            plot.bottom() -
            static_cast<int>(std::lround(static_cast<double>(plot.height() - 1) * kHz / kHzTop));
        painter.drawLine(plot.left() - kTickLength - 1, y, plot.left() - 2, y);
        if (kHz % labelEvery == 0) {
            const QRect label(0, y - metrics.height() / 2, plot.left() - kTickLength - 3,
                              metrics.height());
            painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(kHz));
        }
    }
    painter.drawText(QRect(4, 0, plot.left() + 20, plot.top() - 2), Qt::AlignLeft | Qt::AlignBottom,
                     ToQString(LoadString(IDS_SONOGRAM_KHZ)));
}

void SonogramView::PaintTimeMarks(QPainter& painter, const QRect& plot) const {
    const QFontMetrics metrics(painter.font());
    const double across = m_sonogram.secondsAcross;
    if (across <= 0) {
        return;
    }
    const double step = SecondStep(across, plot.width(), metrics.horizontalAdvance("000"));
    for (double second = 0; second <= across; second += step) {
        // The same mapping as in PlayheadX, so the line crosses the mark of 5 at 5 s.
        const int x =
            plot.left() + static_cast<int>(std::lround(second / across * (plot.width() - 1)));
        painter.drawLine(x, plot.bottom() + 2, x, plot.bottom() + kTickLength + 1);
        const QString text = QString::number(second);
        // A label that would run into the unit at the end is left out.
        if (x + metrics.horizontalAdvance(text) / 2 < plot.right()) {
            const QRect label(x - 30, plot.bottom() + kTickLength + 2, 60, metrics.height());
            painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, text);
        }
    }
    painter.drawText(QRect(plot.right() + 4, plot.bottom() + kTickLength + 2, 40, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop, ToQString(LoadString(IDS_SONOGRAM_SECONDS)));
}
