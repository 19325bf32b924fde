// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <utility>

#include "platform/file/CFileException.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/QtText.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TestResources.h"
#include "tests/support/VirtualClock.h"

namespace {

using enum ControlKind;

enum : int { kButtonsId = 1, kDefaultId, kEdgeId };
enum : int { kStart = 100, kThrow, kField, kName, kMake, kList, kLabel, kCount };

// A dialog of push buttons without a default button, and one whose default
// button stands before a sorted list box, past buttons that start disabled.
std::vector<DialogTemplate> Templates() {
    return {
        {kButtonsId,
         "Buttons",
         200,
         60,
         8,
         true,
         {
             {pushButton, kStart, "&Start", 10, 10, 50, 14, styleTabStop},
             {pushButton, kThrow, "&Throw", 70, 10, 50, 14, styleDisabled | styleTabStop},
             {edit, kField, "", 10, 30, 110, 12, styleBorder | styleTabStop},
         }},
        {kDefaultId,
         "Default",
         200,
         170,
         10,
         true,
         {
             {edit, kName, "", 7, 145, 101, 14, styleBorder | styleTabStop},
             {pushButton, kMake, "Make", 113, 144, 80, 15, styleDisabled | styleTabStop},
             {pushButton, IDOK, "Open", 8, 5, 184, 14,
              styleDefaultButton | styleDisabled | styleTabStop},
             {listBox, kList, "", 6, 24, 162, 92,
              styleSorted | styleVScroll | styleBorder | styleTabStop, "Lists"},
         }},
        {kEdgeId,
         "Edge",
         200,
         50,
         12,
         true,
         {
             {staticText, kLabel, "Name", 12, 7, 50, 8, 0},
             {edit, kCount, "", 0, 25, 35, 12, styleReadOnly | styleCentred},
         }},
    };
}

// A dialog on one of those, recording what reaches it.
class ProbeDialog : public CDialog {
public:
    explicit ProbeDialog(int templateId) : CDialog(templateId) {}

    std::vector<std::string> calls;

protected:
    void DeclareMessageMap() override {
        On(BN_CLICKED, kStart, &ProbeDialog::OnStart);
        On(BN_CLICKED, kThrow, &ProbeDialog::OnThrow);
        On(BN_CLICKED, kMake, &ProbeDialog::OnNewList);
        On(EN_UPDATE, kName, &ProbeDialog::OnUpdateName);
        On(LBN_SETFOCUS, kList, &ProbeDialog::OnSetFocusList);
        On(LBN_SELCHANGE, kList, &ProbeDialog::OnSelChange);
        On(LBN_DBLCLK, kList, &ProbeDialog::OnDblClk);
    }
    void OnOK() override { calls.push_back("OnOK"); }
    void OnCancel() override {
        calls.push_back("OnCancel");
        CDialog::OnCancel();
    }
    void OnTimer(int id) override { calls.push_back("OnTimer " + std::to_string(id)); }
    void WindowProc(unsigned message) override {
        if (message == MM_MCINOTIFY) {
            calls.push_back("MM_MCINOTIFY");
        }
    }

private:
    void OnStart() { calls.push_back("OnStart"); }
    void OnNewList() { calls.push_back("OnNewList"); }
    void OnUpdateName() { calls.push_back("EN_UPDATE"); }
    void OnSetFocusList() { calls.push_back("LBN_SETFOCUS"); }
    void OnSelChange() { calls.push_back("LBN_SELCHANGE"); }
    void OnDblClk() { calls.push_back("LBN_DBLCLK"); }
    void OnThrow() { throw CFileException(CFileException::diskFull, "/birds/list.txt"); }
};

class DialogTest : public testing::Test {
protected:
    TestResources resources{Templates()};
    ScriptedMessageBox messages;
    VirtualClock clock;
};

TEST_F(DialogTest, AnExceptionThatEscapesAHandlerIsShownAndTheDialogGoesOn) {
    ProbeDialog dlg(kButtonsId);
    dlg.Create();
    ControlOf(dlg, kThrow)->setEnabled(true);
    Click(ControlOf(dlg, kThrow));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Disk full while accessing /birds/list.txt."});
    Click(ControlOf(dlg, kStart));
    EXPECT_EQ(dlg.calls, std::vector<std::string>{"OnStart"});
}

TEST_F(DialogTest, EnterPressesTheFocusedButtonOrGivesTheOkCommand) {
    ProbeDialog dlg(kButtonsId);
    dlg.Create();
    ProcessEvents();
    ControlOf(dlg, kStart)->setFocus();
    PressKey(dlg.GetWidget(), Qt::Key_Return);
    ControlOf(dlg, kField)->setFocus();
    PressKey(dlg.GetWidget(), Qt::Key_Return);
    PressKey(dlg.GetWidget(), Qt::Key_Escape);
    EXPECT_EQ(dlg.calls, (std::vector<std::string>{"OnStart", "OnOK", "OnCancel"}));
    EXPECT_FALSE(IsShown(dlg));
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonOnlyWhileItIsEnabled) {
    ProbeDialog dlg(kDefaultId);
    dlg.Create();
    ProcessEvents();
    ControlOf(dlg, kName)->setFocus();
    PressKey(dlg.GetWidget(), Qt::Key_Return);  // "Open" is disabled
    EXPECT_TRUE(dlg.calls.empty());
    ControlOf(dlg, IDOK)->setEnabled(true);
    PressKey(dlg.GetWidget(), Qt::Key_Return);
    EXPECT_EQ(dlg.calls, std::vector<std::string>{"OnOK"});
}

// The dialog's font is the desktop's, at the template's size against the
// standard 9 points: a desktop set to larger text grows the dialog and all
// its controls alike, and at the standard size a dialog keeps its pixels;
// but no dialog grows past the screen.
TEST_F(DialogTest, TheFontAndTheLayoutFollowTheDesktopsFont) {
    const QFont desktop = QApplication::font();
    const auto windowAt = [](int id, int points) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
        ProbeDialog dlg(id);
        dlg.Create();
        return std::pair(dlg.GetWidget()->font().pixelSize(), dlg.GetWidget()->size());
    };
    const auto [standardPixels, standard] = windowAt(kButtonsId, 9);
    const auto [largePixels, large] = windowAt(kButtonsId, 18);
    const auto [hugePixels, huge] = windowAt(kDefaultId, 40);
    QApplication::setFont(desktop);
    EXPECT_EQ(standardPixels, 8 * 12 / 9) << "the template's 8 points";
    EXPECT_EQ(largePixels, 8 * 24 / 9);
    EXPECT_GT(large.width(), 19 * standard.width() / 10);
    EXPECT_GT(large.height(), 19 * standard.height() / 10);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LT(hugePixels, 10 * 40 / 9 * 96 / 72) << "smaller than 40 points would make it";
    EXPECT_LE(huge.width(), screen.width());
    EXPECT_LE(huge.height(), screen.height());
}

// Text on the dialog whose box starts at the dialog's edge keeps the
// dialog's margin, as the dialog's other text does, unless it needs the
// room: then it uses the whole box rather than be cut.
TEST_F(DialogTest, TextAtTheDialogsEdgeKeepsTheMarginWhileItHasTheRoom) {
    ProbeDialog dlg(kEdgeId);
    dlg.Create();
    dlg.GetWidget()->show();
    ProcessEvents();
    auto* count = static_cast<EditControl*>(ControlOf(dlg, kCount));
    // The first and the last column of the dialog that the text darkens.
    const auto inkOf = [count](const QString& text) {
        count->SetProgramText(text);
        const QImage image = count->grab().toImage();
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (qGray(image.pixel(x, y)) < 128) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
        }
        return std::pair(count->x() + first, count->x() + last);
    };
    EXPECT_GE(inkOf(" 1 / 62").first, ControlOf(dlg, kLabel)->x() - 2);
    QString wide = " 1 / ";
    while (count->fontMetrics().horizontalAdvance(wide + "0") < count->width() - 4) {
        wide += "0";
    }
    const auto [first, last] = inkOf(wide);
    // Ink and advance differ by the glyphs' bearings, a cut by a digit or more.
    EXPECT_GE(last - first + count->fontMetrics().averageCharWidth() / 2,
              count->fontMetrics().horizontalAdvance(wide.trimmed()))
        << "the whole text shows";
}

TEST_F(DialogTest, TimersFireOnTheVirtualClockAndSettingOneAgainReplacesIt) {
    ProbeDialog dlg(kButtonsId);
    dlg.Create();
    dlg.SetTimer(1, 2000);
    clock.Advance(1000);
    dlg.SetTimer(1, 1000);  // replaces the pause
    clock.Advance(1000);
    EXPECT_EQ(dlg.calls, std::vector<std::string>{"OnTimer 1"});
    clock.Advance(2000);  // a window timer goes on firing until killed
    EXPECT_EQ(dlg.calls.size(), 3u);
    dlg.KillTimer(1);
    clock.Advance(5000);
    EXPECT_EQ(dlg.calls.size(), 3u);
}

TEST_F(DialogTest, AClosedDialogGetsNoTimerAndNoNotification) {
    ProbeDialog dlg(kButtonsId);
    WhenDialogOpens([&](QWidget* window) {
        dlg.SetTimer(1, 1000);
        PressKey(window, Qt::Key_Escape);
    });
    dlg.DoModal();
    EXPECT_FALSE(clock.HasTimer(&dlg, 1));
    dlg.SendMessage(MM_MCINOTIFY);
    EXPECT_EQ(dlg.calls, std::vector<std::string>{"OnCancel"});
}

TEST_F(DialogTest, AnEditLetsInOnlyWhatTheListFilesCanHold) {
    ProbeDialog dlg(kDefaultId);
    dlg.Create();
    ProcessEvents();
    ControlOf(dlg, kName)->setFocus();
    TypeText(dlg.GetWidget(), QString::fromUtf8("Kevät\u0416 €"));
    CEdit name;
    name.Attach(ControlOf(dlg, kName));
    EXPECT_EQ(name.GetWindowText(), "Kev\xE4t \x80");
}

TEST_F(DialogTest, AnEditTakesNoControlCharacterPastedIntoIt) {
    ProbeDialog dlg(kDefaultId);
    dlg.Create();
    ProcessEvents();
    CEdit name;
    name.Attach(ControlOf(dlg, kName));
    QWidget* edit = ControlOf(dlg, kName);
    edit->setFocus();
    for (const char* pasted :
         {"Kev\u00e4t\nSyksy", "Kev\u00e4t\r\n", "a\tb", "\u0001", "a\u007f", "\u009d"}) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(name.GetWindowText(), "") << pasted;
    }
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Kev\u00e4t 1"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name.GetWindowText(), "Kev\xE4t 1");
}

TEST_F(DialogTest, AnEditLimitStopsTypingButNeverShortensTheText) {
    ProbeDialog dlg(kDefaultId);
    dlg.Create();
    ProcessEvents();
    CEdit name;
    name.Attach(ControlOf(dlg, kName));
    name.SetWindowText("Pihalinnut ja muut linnut!");  // 26 characters
    name.LimitText(25);
    ControlOf(dlg, kName)->setFocus();
    TypeText(dlg.GetWidget(), "x");
    EXPECT_EQ(name.GetWindowText(), "Pihalinnut ja muut linnut!");
    PressKey(dlg.GetWidget(), Qt::Key_Backspace);
    PressKey(dlg.GetWidget(), Qt::Key_Backspace);
    TypeText(dlg.GetWidget(), "xy");
    EXPECT_EQ(name.GetWindowText(), "Pihalinnut ja muut linnux");
    // Every change tells the dialog, the program's own included.
    EXPECT_EQ(dlg.calls, std::vector<std::string>(4, "EN_UPDATE"));
}

// A list box tells its dialog of the user's doings only, and never selects a
// row by itself: the dialogs act on a selection the user made.
TEST_F(DialogTest, AListBoxSelectsAndTellsOnlyWhatTheUserDoes) {
    ProbeDialog dlg(kDefaultId);
    dlg.Create();
    ProcessEvents();
    CListBox box;
    box.Attach(ControlOf(dlg, kList));
    for (const char* name : {"Talvi", "Kev\xE4t", "Kes\xE4"}) {
        box.AddString(name);
    }
    auto* list = static_cast<QListWidget*>(ControlOf(dlg, kList));

    ControlOf(dlg, kName)->setFocus();
    PressKey(dlg.GetWidget(), Qt::Key_Tab);  // past the disabled buttons
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(box.GetCurSel(), LB_ERR);
    EXPECT_EQ(dlg.calls, std::vector<std::string>{"LBN_SETFOCUS"});

    dlg.calls.clear();
    box.SetCurSel(1);
    EXPECT_EQ(box.GetText(box.GetCurSel()), "Kev\xE4t");
    box.DeleteString(1);  // Qt would select the row below
    EXPECT_EQ(box.GetCount(), 2);
    EXPECT_EQ(box.GetCurSel(), LB_ERR);
    box.SetCurSel(0);
    box.ResetContent();
    EXPECT_TRUE(dlg.calls.empty());

    box.AddString("Talvi");
    box.AddString("Kes\xE4");
    const QRect talvi = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, talvi.center());
    EXPECT_EQ(box.GetCurSel(), 1);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, talvi.center());
    EXPECT_EQ(dlg.calls, (std::vector<std::string>{"LBN_SELCHANGE", "LBN_DBLCLK"}));
}

// Names that sort alike keep the order in which they came, one by one as
// all at once, each row added says where it went, and a name is found among
// them only as it is written.
TEST_F(DialogTest, ASortedBoxAddsARowAfterTheRowsThatSortAlike) {
    ProbeDialog dlg(kDefaultId);
    dlg.Create();
    CListBox box;
    box.Attach(ControlOf(dlg, kList));
    std::vector<int> rows;
    for (const char* name : {"kev\xE4t", "Aa", "Kev\xE4t", "aa", "KEV\xC4T", "Aa"}) {
        rows.push_back(box.AddString(name));
    }
    EXPECT_EQ(rows, (std::vector<int>{0, 0, 2, 1, 4, 2}));
    std::vector<std::string> texts;
    for (int row = 0; row < box.GetCount(); ++row) {
        texts.push_back(box.GetText(row));
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Aa", "aa", "Aa", "kev\xE4t", "Kev\xE4t", "KEV\xC4T"}));
    const std::vector<std::pair<std::string, int>> found = {
        {"Aa", 0}, {"aa", 1}, {"KEV\xC4T", 5}, {"AA", LB_ERR}, {"Kev\xE4", LB_ERR}, {"", LB_ERR}};
    for (const auto& [name, row] : found) {
        EXPECT_EQ(box.FindExactString(name), row) << name;
    }
}

// The number a row carries stays with the row through every change of the
// rows: sorting, adding before it, deleting before it, and refilling.
TEST_F(DialogTest, ARowKeepsItsDataWhereverItsRowMoves) {
    ProbeDialog dlg(kDefaultId);
    dlg.Create();
    CListBox box;
    box.Attach(ControlOf(dlg, kList));
    const auto rows = [&box] {
        std::vector<std::pair<std::string, int64_t>> shown;
        for (int row = 0; row < box.GetCount(); ++row) {
            shown.emplace_back(box.GetText(row), box.GetItemData(row));
        }
        return shown;
    };
    using Rows = std::vector<std::pair<std::string, int64_t>>;

    box.SetStrings({"Talvi", "Kev\xE4t", "Kes\xE4"}, {1, 2, 3});
    EXPECT_EQ(rows(), (Rows{{"Kes\xE4", 3}, {"Kev\xE4t", 2}, {"Talvi", 1}}));
    box.SetItemData(box.AddString("Aamu"), 4);
    box.DeleteString(1);
    EXPECT_EQ(rows(), (Rows{{"Aamu", 4}, {"Kev\xE4t", 2}, {"Talvi", 1}}));
    EXPECT_EQ(box.GetItemData(3), LB_ERR);

    box.SetStrings({"Talvi", "Aamu"});
    box.AddString("Kev\xE4t");
    EXPECT_EQ(rows(), (Rows{{"Aamu", 0}, {"Kev\xE4t", 0}, {"Talvi", 0}}));
    box.ResetContent();
    box.AddString("Talvi");
    EXPECT_EQ(rows(), (Rows{{"Talvi", 0}}));
}

TEST(QtText, EveryByteComesBackAndWhatTheCodePageLacksIsAQuestionMark) {
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    EXPECT_EQ(FromQString(ToQString(bytes)), bytes);
    EXPECT_EQ(ToQString("\x80\xE4"), QString::fromUtf8("€ä"));
    EXPECT_EQ(FromQString(QString::fromUtf8("Käki Ж 🐦.")), "K\xE4ki ? ?.");
    const QChar lone[] = {QChar(0xD83D), QChar('a')};
    EXPECT_EQ(FromQString(QString(lone, 2)), "?a");
}

}  // namespace
