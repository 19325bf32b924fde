// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <utility>

#include "platform/ui/PlainWindow.h"
#include "tests/support/DialogDriver.h"

namespace {

constexpr int kTitle = 10;
constexpr int kIcon = 20;

// The texts and the icon that a program registers, its texts in its code
// page.
class RegisteredWindowResources {
public:
    RegisteredWindowResources() {
        ResourceTable table;
        table.loadText = [](int id) { return id == kTitle ? "\xc4\xe4ni & kuva" : std::string(); };
        table.loadIcon = [](int id) {
            QPixmap picture(16, 16);
            picture.fill(Qt::darkGreen);
            return id == kIcon ? QIcon(picture) : QIcon();
        };
        m_previous = RegisterResources(std::move(table));
    }
    ~RegisteredWindowResources() { RegisterResources(std::move(m_previous)); }

private:
    ResourceTable m_previous;
};

// A window and a dialog of the program's own, each with a field that has
// the keyboard, as in the windows a user meets.
template <class Base>
class OwnWindow : public PlainWindow<Base> {
public:
    OwnWindow() : PlainWindow<Base>(kTitle, kIcon) { (new QLineEdit(this))->setFocus(); }
};

template <class Window>
void ExpectTitleIconAndEscape() {
    const RegisteredWindowResources resources;
    Window window;
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Ääni & kuva"));
    EXPECT_FALSE(window.windowIcon().isNull());
    window.show();
    PressKey(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST(PlainWindowTest, AWindowWearsItsTitleAndIconAndEscapeClosesIt) {
    ExpectTitleIconAndEscape<OwnWindow<QWidget>>();
    ExpectTitleIconAndEscape<OwnWindow<QDialog>>();
}

// A dialog closed by Escape ends as cancelled, as Qt's own dialogs do.
TEST(PlainWindowTest, ADialogClosedByEscapeIsRejected) {
    const RegisteredWindowResources resources;
    OwnWindow<QDialog> dialog;
    dialog.setResult(QDialog::Accepted);
    dialog.show();
    PressKey(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(PlainWindowTest, TextsAreTheProgramsAndAControlIsNamedByItsLabel) {
    const RegisteredWindowResources resources;
    EXPECT_EQ(LoadQString(kTitle + 1), QString());
    const std::pair<const char*, const char*> labels[] = {
        {"&Lista:", "Lista"}, {"Kaikki linnut", "Kaikki linnut"}, {"Tuo &nimi:", "Tuo nimi"}};
    for (const auto& [label, name] : labels) {
        EXPECT_EQ(AccessibleNameOf(QString::fromUtf8(label)), QString::fromUtf8(name)) << label;
    }
}

struct Placement {
    const char* where;
    QRect main;       // the main window, in the screen's available area
    QSize window;     // the window to place beside it
    bool roomBeside;  // whether it fits beside the main window at all
};

// Wherever the main window stands and however large the window is, the
// window lands inside the screen's available area, and off the main window
// where the screen has room for that.
TEST(PlainWindowTest, AWindowIsPlacedBesideTheMainWindowInsideTheScreen) {
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    const int w = area.width();
    const int h = area.height();
    const Placement placements[] = {
        {"at the left", QRect(0, 0, w / 3, h / 4), QSize(w / 2, h / 2), true},
        {"at the right", QRect(w - w / 3, 0, w / 3, h / 4), QSize(w / 2, h / 2), true},
        {"wide at the top", QRect(0, 0, w, h / 4), QSize(w / 2, h / 2), true},
        {"wide at the bottom", QRect(0, h - h / 4, w, h / 4), QSize(w / 2, h / 2), true},
        {"covering most", QRect(w / 8, h / 8, 3 * w / 4, 3 * h / 4), QSize(w / 2, h / 2), false},
        {"nearly the screen", QRect(0, 0, w / 3, h / 4), QSize(9 * w / 10, 9 * h / 10), false},
    };
    for (const Placement& placement : placements) {
        QWidget main;
        main.setGeometry(placement.main.translated(area.topLeft()));
        QWidget window;
        window.resize(placement.window);
        PlaceBeside(window, main);
        EXPECT_TRUE(area.contains(window.geometry())) << placement.where;
        const QRect covered = window.geometry().intersected(main.geometry());
        if (placement.roomBeside) {
            EXPECT_TRUE(covered.isEmpty()) << placement.where;
        } else {
            EXPECT_NE(covered, main.geometry()) << placement.where << ": some of it shows";
        }
    }
}

// A second window goes where it hides neither the main window nor the first
// one, where the screen has such room.
TEST(PlainWindowTest, ASecondWindowKeepsOffTheFirst) {
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    const int w = area.width();
    const int h = area.height();
    QWidget main;
    main.setGeometry(QRect(w / 3, h / 3, w / 3, h / 6).translated(area.topLeft()));
    QWidget first;
    first.resize(w / 2, h / 3);
    PlaceBeside(first, main);
    first.show();
    QWidget second;
    second.resize(w / 4, h / 4);
    PlaceBeside(second, main);
    EXPECT_TRUE(area.contains(second.geometry()));
    EXPECT_FALSE(second.geometry().intersects(main.geometry()));
    EXPECT_FALSE(second.geometry().intersects(first.frameGeometry()));
}

// A window laid out for the standard font grows with the desktop's font,
// but never past the screen.
TEST(PlainWindowTest, AWindowGrowsWithTheFontUpToTheScreen) {
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QWidget window;
    QFont font = window.font();
    font.setPixelSize(12);
    window.setFont(font);
    EXPECT_EQ(SizeForFont(window, {300, 200}), QSize(300, 200));
    font.setPixelSize(24);
    window.setFont(font);
    EXPECT_EQ(SizeForFont(window, {300, 200}), QSize(600, 400));
    EXPECT_EQ(SizeForFont(window, area.size()), area.size() * 9 / 10);
}

// A window too large to stand beside the main window is made as small as
// its layout allows, so that it hides none of the main window where the
// screen has room for that, and else as little as it can.
TEST(PlainWindowTest, AWindowTooLargeBesideTheMainWindowShrinksAsItsLayoutAllows) {
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(QRect(area.topLeft(), area.size() * 2 / 3).translated(area.width() / 6, 0));
    for (const bool roomBelow : {true, false}) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* content = new QWidget;
        content->setMinimumSize(area.width() / 2, area.height() / (roomBelow ? 4 : 2));
        layout->addWidget(content);
        const QSize wanted = area.size() * 9 / 10;
        window.resize(wanted);
        PlaceBeside(window, main);
        EXPECT_TRUE(area.contains(window.geometry())) << roomBelow;
        EXPECT_EQ(window.width(), wanted.width()) << roomBelow;
        const QRect covered = window.geometry().intersected(main.geometry());
        if (roomBelow) {
            EXPECT_TRUE(covered.isEmpty());
        } else {
            EXPECT_EQ(window.height(), window.minimumSizeHint().height());
            EXPECT_LT(covered.height(), main.height() / 2);
        }
    }
}

}  // namespace
