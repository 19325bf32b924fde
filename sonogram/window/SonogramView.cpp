// SPDX-License-Identifier: GPL-3.0-or-later
#include "sonogram/window/SonogramView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/ui/Announcer.h"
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

// Closer than this, a column of the picture would be wider than a few
// pixels, or a time mark finer than the tenths it is labelled in.
constexpr int kFewestColumnsShown = 16;
constexpr double kFewestSecondsShown = 0.5;
constexpr double kZoomStep = 2;
// Each arrow key moves the part in view by this share of it.
constexpr double kScrollShare = 0.1;

// Second marks far enough apart for their labels.
double SecondStep(double seconds, int width, int labelWidth) {
    for (const double step : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0}) {
        if (width * step / seconds >= 2 * labelWidth) {
            return step;
        }
    }
    return 600;
}

// With a decimal comma, as Finnish writes it, and tenths only where a step
// has them.
QString SecondsText(double seconds, double step) {
    return QString::number(seconds, 'f', step < 1 ? 1 : 0).replace('.', ',');
}

// Lets the keyboard land on an item that cannot be chosen, so that a screen
// reader reads it, and with it why it cannot be chosen, instead of nothing.
class ReachableItemsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        return hint == SH_Menu_AllowActiveAndDisabled
                   ? 1
                   : QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

SonogramView::SonogramView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void SonogramView::contextMenuEvent(QContextMenuEvent* event) {
    ReachableItemsStyle style;
    QMenu menu(this);
    menu.setStyle(&style);
    menu.addActions(actions());
    // Opened by a key, the menu starts on its first item, as a screen
    // reader user expects to hear at once.
    if (event->reason() == QContextMenuEvent::Keyboard && !actions().isEmpty()) {
        menu.setActiveAction(actions().first());
    }
    menu.exec(event->globalPos());
}

void SonogramView::ShowText(const QString& text) {
    // Goes first, as it clears m_strText.
    ShowNothing(text);
    m_strText = text;
}

void SonogramView::ShowNothing(const QString& name) {
    m_sonogram = Sonogram();
    m_strText.clear();
    m_playheadSeconds = -1;
    setAccessibleName(name);
    ShowWhole();
}

void SonogramView::ShowSonogram(const Sonogram& sonogram) {
    m_sonogram = sonogram;
    m_strText.clear();
    setAccessibleName(DescribeSonogram(sonogram));
    ShowWhole();
}

void SonogramView::Zoom(double factor, double aboutSeconds) {
    if (!HasPicture() || m_sonogram.secondsAcross <= 0) {
        return;
    }
    const double across = m_sonogram.secondsAcross;
    const double closest = std::max(
        1.0, std::min(across / kFewestSecondsShown,
                      static_cast<double>(m_sonogram.image.width()) / kFewestColumnsShown));
    const double zoom = std::clamp(m_zoom * factor, 1.0, closest);
    // The time about which it zooms stays where it is on the screen.
    const double share = (aboutSeconds - m_shownFrom) / ShownSeconds();
    ShowPart(zoom, aboutSeconds - share * across / zoom);
    Announcer::Of(this)->Announce(accessibleDescription());
}

void SonogramView::ScrollTo(double fromSeconds) { ShowPart(m_zoom, fromSeconds); }

void SonogramView::ShowWhole() {
    m_zoom = 1;
    m_shownFrom = 0;
    PartChanged();
}

void SonogramView::ShowPart(double zoom, double fromSeconds) {
    const double shownFrom =
        std::clamp(fromSeconds, 0.0, std::max(0.0, m_sonogram.secondsAcross * (1 - 1 / zoom)));
    if (zoom != m_zoom || shownFrom != m_shownFrom) {
        m_zoom = zoom;
        m_shownFrom = shownFrom;
        PartChanged();
    }
}

void SonogramView::PartChanged() {
    m_scaled = QImage();
    // The whole song needs no word on the part in view.
    QString description = LoadQString(IDS_SONOGRAM_KEYS);
    if (m_zoom > 1) {
        const double step = ShownSeconds() < 10 ? 0.1 : 1;
        description = ToQString(FormatString(
                          IDS_SONOGRAM_SHOWN,
                          {SecondsText(m_shownFrom, step).toStdString(),
                           SecondsText(m_shownFrom + ShownSeconds(), step).toStdString()})) +
                      ". " + description;
    }
    setAccessibleDescription(description);
    update();
    if (onShownChanged) {
        onShownChanged();
    }
}

bool SonogramView::InView(double seconds) const {
    return seconds >= m_shownFrom && seconds <= m_shownFrom + ShownSeconds();
}

void SonogramView::SetPlayhead(double seconds) {
    const int before = PlayheadX();
    // A line that leaves the part in view takes the next part along; one
    // that the user has scrolled away from is left where it is.
    if (m_zoom > 1 && seconds >= 0 && InView(m_playheadSeconds) && !InView(seconds)) {
        ShowPart(m_zoom, seconds - kScrollShare * ShownSeconds());
    }
    m_playheadSeconds = seconds;
    const int after = PlayheadX();
    if (after == before) {
        return;
    }
    // Only the strips of the old and the new line are painted again.
    const QRect plot = PlotRect();
    for (const int x : {before, after}) {
        if (x >= 0) {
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
    // Zoomed about the playing position while there is one, else about the
    // middle of the part in view.
    const double about =
        m_playheadSeconds >= 0 ? m_playheadSeconds : m_shownFrom + ShownSeconds() / 2;
    const double move = kScrollShare * ShownSeconds();
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            Zoom(kZoomStep, about);
            break;
        case Qt::Key_Minus:
            Zoom(1 / kZoomStep, about);
            break;
        case Qt::Key_Left:
            ScrollTo(m_shownFrom - move);
            break;
        case Qt::Key_Right:
            ScrollTo(m_shownFrom + move);
            break;
        case Qt::Key_Home:
            ScrollTo(0);
            break;
        case Qt::Key_End:
            ScrollTo(m_sonogram.secondsAcross);
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

void SonogramView::wheelEvent(QWheelEvent* event) {
    // A notch of the wheel is 120; a notch up zooms in by the square root
    // of a step, so that two notches are one key press.
    const QPoint notches = event->angleDelta();
    if (notches.y() != 0) {
        Zoom(std::pow(kZoomStep, notches.y() / 240.0), SecondsAt(event->position().toPoint().x()));
    } else if (notches.x() != 0) {
        ScrollTo(m_shownFrom - kScrollShare * ShownSeconds() * notches.x() / 120.0);
    }
    event->accept();
}

QRect SonogramView::PlotRect() const {
    const QFontMetrics metrics(font());
    const int left = metrics.horizontalAdvance(QStringLiteral("12")) + 2 * kTickLength + 8;
    // A line for "kHz" above the half line that the top mark's label
    // reaches above the plot.
    const int top = 2 * metrics.height() + 2;
    const int bottom = metrics.height() + kTickLength + 4;
    const int right = metrics.horizontalAdvance(LoadQString(IDS_SONOGRAM_SECONDS)) + 8;
    return rect().adjusted(left, top, -right, -bottom);
}

int SonogramView::XOf(double seconds) const {
    const QRect plot = PlotRect();
    const double share = (seconds - m_shownFrom) / ShownSeconds();
    return plot.left() + static_cast<int>(std::lround(share * (plot.width() - 1)));
}

double SonogramView::SecondsAt(int x) const {
    const QRect plot = PlotRect();
    const double share = static_cast<double>(x - plot.left()) / std::max(plot.width() - 1, 1);
    return m_shownFrom + std::clamp(share, 0.0, 1.0) * ShownSeconds();
}

int SonogramView::PlayheadX() const {
    if (m_playheadSeconds < 0 || !HasPicture() || m_sonogram.secondsAcross <= 0) {
        return -1;
    }
    if (m_zoom > 1 && !InView(m_playheadSeconds)) {
        return -1;
    }
    return XOf(std::min(m_playheadSeconds, m_shownFrom + ShownSeconds()));
}

void SonogramView::Paint(QPainter& painter) const {
    if (!HasPicture()) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         m_strText);
        return;
    }
    const QRect plot = PlotRect();
    if (plot.width() < 1 || plot.height() < 1) {
        return;
    }
    if (m_scaled.size() != plot.size()) {
        // The columns of the part in view, whole ones at both ends.
        const double columnsPerSecond = m_sonogram.image.width() / m_sonogram.secondsAcross;
        const int first = static_cast<int>(std::floor(m_shownFrom * columnsPerSecond));
        const int last =
            static_cast<int>(std::ceil((m_shownFrom + ShownSeconds()) * columnsPerSecond));
        const QImage part = m_sonogram.image.copy(
            first, 0, std::clamp(last - first, 1, m_sonogram.image.width() - first),
            m_sonogram.image.height());
        m_scaled = part.scaled(plot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter.drawImage(plot.topLeft(), m_scaled);
    painter.setPen(kFrameColour);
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
    // Above the top mark's label, which reaches half a line above the plot.
    painter.drawText(QRect(4, 0, plot.left() + 20, plot.top() - metrics.height() / 2 - 1),
                     Qt::AlignLeft | Qt::AlignBottom, LoadQString(IDS_SONOGRAM_KHZ));
}

void SonogramView::PaintTimeMarks(QPainter& painter, const QRect& plot) const {
    const QFontMetrics metrics(painter.font());
    const double shown = ShownSeconds();
    if (shown <= 0) {
        return;
    }
    const double step = SecondStep(shown, plot.width(), metrics.horizontalAdvance("0,00"));
    // Counted in steps, so that tenths do not gather rounding errors.
    const auto firstMark = static_cast<long>(std::ceil(m_shownFrom / step - 1e-9));
    for (long mark = firstMark; mark * step <= m_shownFrom + shown + 1e-9; ++mark) {
        const double second = static_cast<double>(mark) * step;
        const int x = XOf(second);
        painter.drawLine(x, plot.bottom() + 2, x, plot.bottom() + kTickLength + 1);
        const QString text = SecondsText(second, step);
        // A label that would run into the unit at the end is left out.
        if (x + metrics.horizontalAdvance(text) / 2 < plot.right()) {
            const QRect label(x - 30, plot.bottom() + kTickLength + 2, 60, metrics.height());
            painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, text);
        }
    }
    painter.drawText(QRect(plot.right() + 4, plot.bottom() + kTickLength + 2, 40, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop, LoadQString(IDS_SONOGRAM_SECONDS));
}
