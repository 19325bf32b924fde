// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>

#include "data/CStockDataList.h"
#include "data/Globals.h"
#include "history/AnswerHistory.h"
#include "history/window/ProgressChart.h"
#include "history/window/ProgressWindow.h"
#include "platform/file/FileSystem.h"
#include "tests/support/Clipping.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/TempHome.h"
#include "tests/support/VirtualClock.h"

namespace {

// Noon, local time, so many days before today.
std::chrono::system_clock::time_point DaysAgo(int days) {
    // Counts back in calendar days, not in steps of 24 hours, so it stays noon across a change to
    // or from summer time.
    const QDateTime noon(QDate::currentDate().addDays(-days), QTime(12, 0));
    return std::chrono::system_clock::time_point(
        std::chrono::milliseconds(noon.toMSecsSinceEpoch()));
}

// Days are counted back from the day of the run, so the last seven days hold the same answers
// whenever the test runs. The sound file is not given here: SetUp makes it from the name.
struct Given {
    int daysAgo;
    const char* list;
    const char* name;
    const char* typed;
};

// Sinitiainen is heard as Talitiainen three times out of four; three birds
// share their score, and Finnish order puts Å after T and before Ä, where
// the code page's order would put Ä first.
const Given kAnswers[] = {
    {10, "", "Sinitiainen", "Talitiainen"},        {10, "", "Talitiainen", "Talitiainen"},
    {3, "", "Sinitiainen", "Talitiainen"},         {3, "", "\xC4ngelm\xE4", "\xC4ngelm\xE4"},
    {3, "", "\xC5kerkurppa", "\xC5kerkurppa"},     {2, "", "\xC4ngelm\xE4", "Talitiainen"},
    {1, "Kev\xE4t", "\xC5kerkurppa", "x"},         {1, "Kev\xE4t", "Talitiainen", "Sinitiainen"},
    {0, "Kev\xE4t", "Sinitiainen", "Talitiainen"}, {0, "Kev\xE4t", "Sinitiainen", "Sinitiainen"},
};

// The shown texts from top to bottom, in UTF-8, so comparing a column also checks how the rows are
// sorted.
std::vector<std::string> Column(const QTableView* table, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        texts.push_back(table->model()->index(row, column).data().toString().toStdString());
    }
    return texts;
}

class ProgressWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Songs are looked for in this global folder, so it has to point into the temporary home
        // before a test plays any.
        g_strSoundDir1 = home.StartFolder();
        for (const Given& a : kAnswers) {
            const std::string name = a.name;
            history.Record({a.list, name + ".wav", name, a.typed, name == a.typed},
                           DaysAgo(a.daysAgo));
        }
        // Only these two birds have a song, each 3000 long on the virtual clock. Ängelmä and
        // Åkerkurppa have none, which the test of a missing song relies on.
        for (const char* song : {"Sinitiainen.wav", "Talitiainen.wav"}) {
            media.AddFile(JoinPath(home.StartFolder(), song), 3000);
        }
    }

    // The figures come in through the event loop, which qWaitFor keeps running for up to 20
    // seconds. A failed ASSERT here leaves only this helper; the test goes on.
    void Read() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->IsReading(); }, 20000));
    }

    void Open() {
        window->Open();
        Read();
    }

    // Finds a control by the name a screen reader would say. When there is none, it marks the test
    // as failed and returns null.
    template <typename T>
    T* Find(const QString& name) const {
        for (T* widget : window->findChildren<T*>()) {
            if (widget->accessibleName() == name) {
                return widget;
            }
        }
        ADD_FAILURE() << "no control named " << name.toStdString();
        return nullptr;
    }
    ProgressChart* Chart() const {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // Goes by the C++ type, so it does not depend on the chart having a Qt meta-object of
            // its own.
            if (auto* chart = dynamic_cast<ProgressChart*>(widget)) {
                return chart;
            }
        }
        return nullptr;
    }
    QTableView* Birds() const { return Find<QTableView>("Linnut, vaikeimmat ensin"); }
    QTableView* Confusions() const { return Find<QTableView>("Sekoitat nämä"); }

    TempHome home;
    VirtualClock clock;
    FakeMedia media{clock};
    AnswerHistory history{home.Root() + "historia.sqlite"};
    CStockDataList birds;
    // Declared last and so destroyed first, while the history, bird list and media it was made
    // with still exist.
    std::unique_ptr<ProgressWindow> window = std::make_unique<ProgressWindow>(history, birds);
};

// Beside each bird, the review's model tells its chance of recall now and
// the day it falls due; above the tables, how many birds are due today and
// tomorrow. Talitiainen, answered right ten days and one day ago, is
// remembered better than Sinitiainen, answered wrong again and again.
TEST_F(ProgressWindowTest, ShowsEachBirdsRecallAndDueDayAndTheDueCounts) {
    // Today's answers lie at noon: the window's clock is moved on to the
    // evening, however early the test runs, so that the model has seen
    // hours pass since them.
    const auto evening = std::chrono::system_clock::time_point(std::chrono::milliseconds(
        QDateTime(QDate::currentDate(), QTime(23, 0)).toMSecsSinceEpoch()));
    if (clock.Now() < evening) {
        clock.Advance(
            std::chrono::duration_cast<std::chrono::milliseconds>(evening - clock.Now()).count());
    }
    Open();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Column(Birds(), 4)[0] != ""; }, 20000));
    const std::vector<std::string> recall = Column(Birds(), 4);
    const auto percent = [](const std::string& text) { return std::stoi(text); };
    EXPECT_THAT(recall, testing::Each(testing::EndsWith(" %")));
    EXPECT_GT(percent(recall[1]), percent(recall[0])) << recall[1] << " against " << recall[0];
    const QDate today = QDate::currentDate();
    for (const std::string& day : Column(Birds(), 5)) {
        EXPECT_GE(QDate::fromString(QString::fromStdString(day), "d.M.yyyy"), today) << day;
    }
    const QLabel* due = nullptr;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().startsWith("Tänään kerrattavana: ")) {
            due = label;
        }
    }
    ASSERT_NE(due, nullptr);
    EXPECT_THAT(due->text().toStdString(),
                testing::MatchesRegex("Tänään kerrattavana: [0-9]+ lintua, huomenna [0-9]+"));
}

// Three right out of eight is 37.5 %, which is shown rounded as 38 %.
TEST_F(ProgressWindowTest, ShowsTheSharesTheHardestBirdsAndTheConfusions) {
    Open();
    // The last seven days hold eight answers, three of them right.
    EXPECT_EQ(Chart()->accessibleName().toStdString(),
              "Viimeiset 7 päivää: 38 % oikein, 8 vastausta");

    // The lowest share comes first: Sinitiainen has 1 of 4 right. The others have 1 of 2 each, so
    // the Finnish alphabet decides between them.
    EXPECT_EQ(Column(Birds(), 0),
              (std::vector<std::string>{"Sinitiainen", "Talitiainen", "Åkerkurppa", "Ängelmä"}));
    EXPECT_EQ(Column(Birds(), 1), (std::vector<std::string>{"4", "2", "2", "2"}));
    EXPECT_EQ(Column(Birds(), 2), (std::vector<std::string>{"25 %", "50 %", "50 %", "50 %"}));
    // Sinitiainen was last asked at noon today, and the table shows it in local time.
    EXPECT_EQ(Birds()->model()->index(0, 3).data().toString(),
              QDateTime(QDate::currentDate(), QTime(12, 0)).toString("d.M.yyyy H.mm"));

    // The most frequent pair leads, and pairs of equal count go by name. Åkerkurppa is absent
    // because its wrong answer, "x", names no bird.
    EXPECT_EQ(Column(Confusions(), 0),
              (std::vector<std::string>{"Sinitiainen", "Talitiainen", "Ängelmä"}));
    EXPECT_EQ(Column(Confusions(), 1),
              (std::vector<std::string>{"Talitiainen", "Sinitiainen", "Talitiainen"}));
    EXPECT_EQ(Column(Confusions(), 2), (std::vector<std::string>{"3", "1", "1"}));
}

// At a 16-point desktop font, on a screen that can hold the window.
TEST_F(ProgressWindowTest, NothingIsCutShortAtALargeFont) {
    const LargeDesktopFont large;
    window = std::make_unique<ProgressWindow>(history, birds);
    Open();
    window->resize(window->sizeHint().expandedTo(window->size()));
    ProcessEvents();
    EXPECT_EQ(ClippedTexts(*window), std::vector<std::string>());
}

TEST_F(ProgressWindowTest, OneListAlone) {
    Open();
    QComboBox* lists = Find<QComboBox>("Lista");
    ASSERT_EQ(lists->count(), 3);
    EXPECT_EQ(lists->itemText(1).toStdString(), "Kaikki linnut");
    lists->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it.
    emit lists->activated(2);
    Read();
    // Talitiainen and Åkerkurppa have none right in this list and Sinitiainen 1 of 2, so
    // Sinitiainen, hardest over all lists, comes last here.
    EXPECT_EQ(Column(Birds(), 0),
              (std::vector<std::string>{"Talitiainen", "Åkerkurppa", "Sinitiainen"}));
    EXPECT_EQ(Column(Confusions(), 0), (std::vector<std::string>{"Sinitiainen", "Talitiainen"}));
    EXPECT_EQ(Chart()->accessibleName().toStdString(),
              "Viimeiset 7 päivää: 25 % oikein, 4 vastausta");

    // A new answer, and the list stays chosen when the window is read again.
    history.Record({"Kev\xE4t", "Peippo.wav", "Peippo", "Peippo", true}, DaysAgo(0));
    window->Refresh();
    Read();
    EXPECT_EQ(lists->currentText().toStdString(), "Kevät");
    // Peippo joins the three birds the list had before.
    EXPECT_EQ(Birds()->model()->rowCount(), 4);
}

// The last time asked is shown in the local zone, its summer time and a
// zone's half hours included; a time that is not one shows nothing.
TEST_F(ProgressWindowTest, ShowsTheLastTimeAskedInTheLocalZone) {
    const std::optional<std::string> zone =
        std::getenv("TZ") != nullptr ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
    ::setenv("TZ", "America/St_Johns", 1);
    ::tzset();
    ProgressFigures figures;
    for (const auto& [name, at] :
         {std::pair{"Alli", "2026-01-15T12:34:56.789Z"},
          std::pair{"Haahka", "2026-07-15T02:05:00.000Z"}, std::pair{"Kuikka", "eilen"}}) {
        figures.birds.push_back({name, "", 1, 0, at});
    }
    window->ShowFigures(figures);
    EXPECT_EQ(Column(Birds(), 3),
              (std::vector<std::string>{"15.1.2026 9.04", "14.7.2026 23.35", ""}));
    if (zone) {
        ::setenv("TZ", zone->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

// The chart's axis has every day from the first answer to the latest; a
// screen reader reads each day that has answers as an item of the chart,
// and Left, Right, Home and End go through them.
TEST_F(ProgressWindowTest, TheChartHasEveryDayAndReadsTheDaysWithAnswers) {
    Open();
    ProgressChart* chart = Chart();
    EXPECT_EQ(chart->DaysShown(), 11) << "ten days ago to today";

    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(chart);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::List);
    EXPECT_EQ(read->text(QAccessible::Name), "Viimeiset 7 päivää: 38 % oikein, 8 vastausta");
    ASSERT_EQ(read->childCount(), 5);
    const auto day = [read](int index) { return read->child(index)->text(QAccessible::Name); };
    const auto date = [](int daysAgo) {
        return QDate::currentDate().addDays(-daysAgo).toString("d.M.yyyy");
    };
    EXPECT_EQ(day(0), date(10) + ": 50 % oikein, 2 vastausta");
    EXPECT_EQ(day(3), date(1) + ": 0 % oikein, 2 vastausta");
    EXPECT_EQ(read->child(0)->role(), QAccessible::ListItem);
    EXPECT_EQ(read->indexOfChild(read->child(3)), 3);

    chart->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(chart->CurrentDay(), 4) << "the latest day first";
    EXPECT_TRUE(read->child(4)->state().focused);
    PressKey(chart, Qt::Key_Left);
    EXPECT_EQ(chart->CurrentDay(), 3);
    EXPECT_EQ(read->focusChild()->text(QAccessible::Name), day(3));
    PressKey(chart, Qt::Key_Home);
    PressKey(chart, Qt::Key_Left);
    EXPECT_EQ(chart->CurrentDay(), 0);
    PressKey(chart, Qt::Key_End);
    PressKey(chart, Qt::Key_Right);
    EXPECT_EQ(chart->CurrentDay(), 4);

    window->ShowFigures({});
    EXPECT_EQ(read->childCount(), 0);
    EXPECT_EQ(chart->CurrentDay(), -1);
}

// Tabbed into with no row chosen, a table's first Down chooses its top row.
TEST_F(ProgressWindowTest, ATablesFirstDownChoosesItsTopRow) {
    Open();
    for (QTableView* table : {Birds(), Confusions()}) {
        SCOPED_TRACE(table->accessibleName().toStdString());
        table->setFocus(Qt::TabFocusReason);
        PressKey(table, Qt::Key_Down);
        ASSERT_EQ(table->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(table->selectionModel()->selectedRows()[0].row(), 0);
    }
}

TEST_F(ProgressWindowTest, PlaysThePairOneAfterTheOtherAndStopsOnEscape) {
    Open();
    QPushButton* play = Find<QPushButton>("Kuuntele molemmat");
    QPushButton* stop = Find<QPushButton>("Lopeta (Esc)");
    EXPECT_FALSE(play->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    // Row 0 is Sinitiainen heard as Talitiainen, the pair for which both songs exist.
    Confusions()->selectRow(0);
    ASSERT_TRUE(play->isEnabled());

    // The songs opened so far, in order: the fake logs each as "create " and a path, of which only
    // the part after the last slash is kept.
    const auto created = [this] {
        std::vector<std::string> songs;
        for (const std::string& call : media.Calls()) {
            if (call.starts_with("create ")) {
                songs.push_back(call.substr(call.rfind('/') + 1));
            }
        }
        return songs;
    };
    Click(play);
    EXPECT_EQ(created(), std::vector<std::string>{"Sinitiainen.wav"});
    EXPECT_TRUE(stop->isEnabled());
    // Exactly the first song's length, so its end is what starts the second.
    clock.Advance(3000);
    EXPECT_EQ(created(), (std::vector<std::string>{"Sinitiainen.wav", "Talitiainen.wav"}));
    clock.Advance(3000);
    EXPECT_FALSE(stop->isEnabled()) << "the pair plays once";
    EXPECT_EQ(created().size(), 2u);

    Click(play);
    // Cleared after the click, so the first song's "create" is gone and only what Escape causes is
    // left to compare.
    media.ClearCalls();
    PressKey(window.get(), Qt::Key_Escape);
    EXPECT_EQ(media.Calls(), (std::vector<std::string>{"stop", "destroy"}));
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(window->isVisible()) << "the first Escape only stops";
    // Longer than both songs together (6000), so a second song still waiting its turn would show
    // up in the calls.
    clock.Advance(10000);
    EXPECT_TRUE(media.Calls().size() == 2u) << "nothing more plays";
    PressKey(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ProgressWindowTest, ASongFoundNowhereIsSaidAndPassedOver) {
    Open();
    Confusions()->selectRow(2);  // Ängelmä, whose song is nowhere
    Click(Find<QPushButton>("Kuuntele molemmat"));
    // Something is playing although the first song is missing: the pair goes straight on to
    // Talitiainen.
    EXPECT_TRUE(Find<QPushButton>("Lopeta (Esc)")->isEnabled());
    // Lets that song run to its end; the message must still be there afterwards.
    clock.Advance(3000);
    const QLabel* said = nullptr;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().contains("Ängelmä.wav")) {
            said = label;
        }
    }
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->text().toStdString(), "Laulua Ängelmä.wav ei löydy äänikansioista.");
}

// A bird of Finland that the lists lack is a confusion with no song: the
// asked bird's alone plays, and the window says why.
TEST_F(ProgressWindowTest, ABirdWithNoSongIsSaidAndNothingElsePlays) {
    history.Record({"", "Sinitiainen.wav", "Sinitiainen", "kuikka", false}, DaysAgo(0));
    Open();
    const std::vector<std::string> answered = Column(Confusions(), 1);
    const auto row = std::find(answered.begin(), answered.end(), "Kuikka");
    ASSERT_NE(row, answered.end());
    Confusions()->selectRow(static_cast<int>(row - answered.begin()));
    media.ClearCalls();
    Click(Find<QPushButton>("Kuuntele molemmat"));
    const QLabel* status = Find<QLabel>("Tila");
    const std::string why = "Lintua Kuikka ei ole lintulistassa, joten sen laulua ei voi soittaa.";
    EXPECT_EQ(status->text().toStdString(), "Kuuntelet: Sinitiainen. " + why);
    clock.Advance(10000);
    EXPECT_EQ(status->text().toStdString(), why);
    std::vector<std::string> created;
    for (const std::string& call : media.Calls()) {
        if (call.starts_with("create ")) {
            created.push_back(call.substr(call.rfind('/') + 1));
        }
    }
    EXPECT_EQ(created, std::vector<std::string>{"Sinitiainen.wav"});
}

TEST_F(ProgressWindowTest, TellsWhyTheHistoryCannotBeRead) {
    const std::string folder = home.Root() + "kansio.sqlite";
    // A folder stands where the history file should be, so reading is refused with a reason.
    std::filesystem::create_directory(folder);
    AnswerHistory notAFile(folder);
    ProgressWindow broken(notAFile, birds);
    broken.Open();
    // Read() waits for the fixture's window, so this second one needs a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&broken] { return !broken.IsReading(); }, 20000));
    bool told = false;
    for (const QLabel* label : broken.findChildren<QLabel*>()) {
        // The text alone is not enough: the label must also be visible to the user.
        told = told || (label->isVisible() && label->text().contains("ei ole tavallinen"));
    }
    EXPECT_TRUE(told);
}

// Figures that arrive after their window has gone are dropped.
TEST_F(ProgressWindowTest, AWindowClosedWhileReadingTakesNoFigures) {
    window->Open();
    // No events run between Open and this, so the window goes before any figures can be handed to
    // it.
    window.reset();
    // Waits for the pool's work to end, then lets events through, so a result still on its way is
    // delivered now. Nothing is asserted: the test passes if that does not touch the destroyed
    // window.
    QThreadPool::globalInstance()->waitForDone();
    ProcessEvents();
}

}  // namespace
