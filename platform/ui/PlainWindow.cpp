// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/PlainWindow.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace {

// The pixel size of the standard 9-point font, for which the sizes are given.
constexpr int kStandardPixels = 12;

QRect AvailableArea(const QWidget& widget) { return widget.screen()->availableGeometry(); }

// Moved as little as it takes to lie in the area, its top left corner inside
// it even when it is larger.
QRect InsideArea(const QRect& place, const QRect& area) {
    const int x = std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width()));
    const int y = std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height()));
    return QRect(QPoint(x, y), place.size());
}

// The room to the right of the main window, to its left, below and above it.
std::array<QRect, 4> RoomBeside(const QRect& main, const QRect& area) {
    return {
        QRect(QPoint(main.right() + 1, area.top()), area.bottomRight()),
        QRect(area.topLeft(), QPoint(main.left() - 1, area.bottom())),
        QRect(QPoint(area.left(), main.bottom() + 1), area.bottomRight()),
        QRect(area.topLeft(), QPoint(area.right(), main.top() - 1)),
    };
}

// A frame of that size on the same side of the main window as room i.
QRect BesideOn(int i, const QRect& main, QSize frame) {
    const QPoint corners[] = {
        {main.right() + 1, main.top()},
        {main.left() - frame.width(), main.top()},
        {main.left(), main.bottom() + 1},
        {main.left(), main.top() - frame.height()},
    };
    return QRect(corners[i], frame);
}

// The smallest frame to which the window is made smaller: as narrow as its
// layout lays its words out whole, as low as its layout allows, since a
// lower window only shows fewer rows. A window without a layout keeps its
// size.
QSize LeastFrame(const QWidget& window, QSize border) {
    const QSize needed = window.minimumSizeHint();
    if (!needed.isValid()) {
        return window.size() + border;
    }
    const QSize least(std::max(needed.width(), window.sizeHint().width()), needed.height());
    return least.expandedTo(window.minimumSize()) + border;
}

qint64 AreaOf(const QRect& rect) { return qint64(rect.width()) * rect.height(); }

// Where the program's other windows stand, which a new one is best kept off.
std::vector<QRect> OtherWindows(const QWidget& window, const QWidget& anchor) {
    std::vector<QRect> places;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other != &anchor && other->isVisible()) {
            places.push_back(other->frameGeometry());
        }
    }
    return places;
}

// A dialog is read as one already.
QAccessibleInterface* PlainWindowAsWindow(const QString& /*key*/, QObject* object) {
    if (auto* window = dynamic_cast<PlainWindow<QWidget>*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void ReadPlainWindowsAsWindows() {
    static const bool installed = (QAccessible::installFactory(PlainWindowAsWindow), true);
    (void)installed;
}

QSize SizeForFont(const QWidget& window, QSize standard) {
    const int pixels = QFontInfo(window.font()).pixelSize();
    const QSize grown(standard.width() * pixels / kStandardPixels,
                      standard.height() * pixels / kStandardPixels);
    // Nine tenths at most, so that its frame fits too and the main window
    // shows beside it.
    return grown.boundedTo(AvailableArea(window).size() * 9 / 10);
}

void PlaceBeside(QWidget& window, const QWidget& anchor) {
    const QRect area = AvailableArea(anchor);
    const QRect main = anchor.frameGeometry();
    // The frame the window manager adds is known only once the window is
    // shown, so it is taken as the anchor's.
    const QSize border = main.size() - anchor.size();
    const QSize wanted = window.size() + border;
    const QSize least = LeastFrame(window, border).boundedTo(wanted);
    const std::array<QRect, 4> rooms = RoomBeside(main, area);
    // On each side, as large as wanted where the room allows and its layout
    // lets it be smaller, kept inside the screen: the place that covers the
    // least of the main window, then the least of the program's other
    // windows, and of those the largest. The first side where it fits as it
    // is covers none of the main window.
    const std::vector<QRect> others = OtherWindows(window, anchor);
    const auto coveredOfOthers = [&others](const QRect& place) {
        qint64 covered = 0;
        for (const QRect& other : others) {
            covered += AreaOf(place.intersected(other));
        }
        return covered;
    };
    QRect best;
    std::tuple<qint64, qint64, qint64> bestCost;
    for (int i = 0; i < 4; ++i) {
        const QSize frame = wanted.boundedTo(rooms[i].size()).expandedTo(least);
        const QRect place = InsideArea(BesideOn(i, main, frame), area);
        const std::tuple cost(AreaOf(place.intersected(main)), coveredOfOthers(place),
                              -AreaOf(place));
        if (best.isNull() || cost < bestCost) {
            best = place;
            bestCost = cost;
        }
    }
    window.resize(best.size() - border);
    window.move(best.topLeft());
}

bool InsideAScreen(const QRect& place) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::ranges::any_of(screens, [&](const QScreen* screen) {
        return screen->availableGeometry().contains(place);
    });
}
