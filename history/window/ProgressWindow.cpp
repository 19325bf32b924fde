// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/window/ProgressWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "data/CStockDataList.h"
#include "data/InstallPath.h"
#include "history/AnswerHistory.h"
#include "history/Times.h"
#include "history/window/ProgressChart.h"
#include "history/window/ProgressOrder.h"
#include "history/window/TextTableModel.h"
#include "platform/timer/TimerClock.h"
#include "platform/ui/Announcer.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Collation.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/QtText.h"
#include "platform/ui/RowTable.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

// A label's text as a screen reader names the control it labels.
QString NameOf(int id) { return AccessibleNameOf(LoadQString(id)); }

// A read-only table of rows chosen whole. Its columns are as wide as what
// they hold, and the first, the bird's name, takes the room that is left.
QTableView* MakeTable(QWidget* parent, int name, std::initializer_list<int> columns,
                      std::set<int> numberColumns) {
    auto* table = new RowTable(parent);
    QStringList headers;
    for (const int column : columns) {
        headers.push_back(LoadQString(column));
    }
    table->setModel(new TextTableModel(headers, std::move(numberColumns), table));
    table->setAccessibleName(NameOf(name));
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    FitColumns(*table, 0);
    return table;
}

void SetRows(QTableView* table, std::vector<QStringList> rows) {
    static_cast<TextTableModel*>(table->model())->SetRows(std::move(rows));
}

// Whether the text is a time as the history writes it, 2026-12-22T09:14:19.123Z.
bool IsHistoryTimestamp(std::string_view utc) {
    constexpr std::string_view kShape = "0000-00-00T00:00:00.000Z";
    return utc.size() == kShape.size() &&
           std::equal(utc.begin(), utc.end(), kShape.begin(), [](char c, char shape) {
               return shape == '0' ? c >= '0' && c <= '9' : c == shape;
           });
}

// "9.12.2026 14.05", in local time. Qt asks the system for its zone anew
// with each time it turns local, which costs more than all else a row
// does; the C library keeps the zone once read.
QString LocalTime(const std::string& utc) {
    if (!IsHistoryTimestamp(utc)) {
        const QDateTime at = QDateTime::fromString(QString::fromStdString(utc), Qt::ISODateWithMs);
        return at.toLocalTime().toString(QStringLiteral("d.M.yyyy H.mm"));
    }
    const auto at = static_cast<std::time_t>(history_time::SecondsOf(utc));
    std::tm local{};
    localtime_r(&at, &local);
    char text[32];
    const int size =
        std::snprintf(text, sizeof text, "%d.%d.%d %d.%02d", local.tm_mday, local.tm_mon + 1,
                      local.tm_year + 1900, local.tm_hour, local.tm_min);
    return QString::fromLatin1(text, size);
}

QString Summary(const std::vector<DayFigures>& days) {
    const RecentFigures recent =
        LastDays(days, QDate::currentDate().toString(Qt::ISODate).toStdString(), 7);
    if (recent.answers == 0) {
        return LoadQString(IDS_PROGRESS_SUMMARY_NONE);
    }
    const std::string share = FromQString(SharePercent(recent.right, recent.answers));
    const std::string percent = share.substr(0, share.find(' '));
    return ToQString(recent.answers == 1 ? FormatString(IDS_PROGRESS_SUMMARY_ONE, {percent})
                                         : FormatString(IDS_PROGRESS_SUMMARY,
                                                        {percent, std::to_string(recent.answers)}));
}

// A local day, counted from 1970, as the table shows a date.
QString DueDay(int64_t day) {
    constexpr int64_t kJulianDayOf1970 = 2440588;
    return QDate::fromJulianDay(day + kJulianDayOf1970).toString("d.M.yyyy");
}

}  // namespace

ProgressWindow::ProgressWindow(const AnswerHistory& history, const CStockDataList& birds)
    : PlainWindow(IDS_PROGRESS_CAPTION, IDR_MAINFRAME, nullptr, Qt::Window),
      m_history(history),
      m_birds(birds),
      m_pListChoice(new QComboBox(this)),
      m_pChart(new ProgressChart(this)),
      m_pNotice(new QLabel(this)),
      m_pBirds(MakeTable(this, IDS_PROGRESS_BIRDS,
                         {IDS_PROGRESS_BIRD, IDS_PROGRESS_ASKED, IDS_PROGRESS_RIGHT,
                          IDS_PROGRESS_LAST_ASKED, IDS_PROGRESS_RECALL, IDS_PROGRESS_DUE},
                         {1, 2, 4})),
      m_pConfusions(MakeTable(this, IDS_PROGRESS_CONFUSIONS,
                              {IDS_PROGRESS_SINGER, IDS_PROGRESS_YOU_ANSWERED, IDS_PROGRESS_TIMES},
                              {2})),
      m_pPlayBoth(new QPushButton(LoadQString(IDS_PROGRESS_PLAY_BOTH), this)),
      m_pStop(new QPushButton(LoadQString(IDS_PROGRESS_STOP), this)),
      m_pPlaying(new QLabel(this)),
      m_pDue(new QLabel(this)) {
    SetUpControls();
    LayOut();
    Connect();
    resize(SizeForFont(*this, {860, 620}));
}

void ProgressWindow::SetUpControls() {
    m_pListChoice->setAccessibleName(NameOf(IDS_PROGRESS_LIST));
    m_pChart->setAccessibleDescription(LoadQString(IDS_PROGRESS_CHART));
    m_pNotice->setWordWrap(true);
    m_pNotice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_pNotice->hide();
    m_pPlayBoth->setAccessibleName(NameOf(IDS_PROGRESS_PLAY_BOTH));
    m_pStop->setAccessibleName(NameOf(IDS_PROGRESS_STOP));
    m_pPlayBoth->setEnabled(false);
    m_pStop->setEnabled(false);
    m_pPlaying->setAccessibleName(LoadQString(IDS_PROGRESS_STATUS));
}

// The list to read above the chart; below it the birds on the left, and
// the confusions with their player on the right.
void ProgressWindow::LayOut() {
    auto* choice = new QHBoxLayout;
    choice->addWidget(LabelFor(m_pListChoice, IDS_PROGRESS_LIST));
    choice->addWidget(m_pListChoice, 1);
    choice->addStretch(2);
    auto* birdColumn = new QVBoxLayout;
    birdColumn->addWidget(LabelFor(m_pBirds, IDS_PROGRESS_BIRDS));
    birdColumn->addWidget(m_pBirds);
    auto* confusions = new QVBoxLayout;
    confusions->addWidget(LabelFor(m_pConfusions, IDS_PROGRESS_CONFUSIONS));
    confusions->addWidget(m_pConfusions);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pPlayBoth);
    buttons->addWidget(m_pStop);
    confusions->addLayout(buttons);
    confusions->addWidget(m_pPlaying);
    auto* tables = new QHBoxLayout;
    tables->addLayout(birdColumn);
    tables->addLayout(confusions);
    ShareRoomByColumns(*tables, {m_pBirds, m_pConfusions});
    auto* window = new QVBoxLayout(this);
    window->addLayout(choice);
    window->addWidget(m_pChart);
    window->addWidget(m_pDue);
    window->addWidget(m_pNotice);
    window->addLayout(tables, 1);
}

QLabel* ProgressWindow::LabelFor(QWidget* control, int text) {
    auto* label = new QLabel(LoadQString(text), this);
    label->setBuddy(control);
    return label;
}

void ProgressWindow::Connect() {
    connect(m_pListChoice, &QComboBox::activated, this, [this] {
        Refresh();
        if (m_listChosen) {
            m_listChosen();
        }
    });
    connect(m_pListChoice, &QComboBox::currentIndexChanged, this, [this] { ShowChoiceInPopup(); });
    // The model is made anew with each reading, and its selection with it.
    connect(m_pConfusions->model(), &QAbstractItemModel::modelReset, this,
            [this] { m_pPlayBoth->setEnabled(false); });
    connect(m_pConfusions->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_pPlayBoth->setEnabled(m_pConfusions->selectionModel()->hasSelection()); });
    connect(m_pConfusions, &QTableView::activated, this, [this] { PlayChosenPair(); });
    connect(m_pPlayBoth, &QPushButton::clicked, this, [this] { PlayChosenPair(); });
    connect(m_pStop, &QPushButton::clicked, this, [this] { m_songs.Stop(); });
    m_songs.onChange = [this] { ShowPlaying(); };
}

ProgressWindow::~ProgressWindow() { m_songs.onChange = nullptr; }

void ProgressWindow::Open() {
    show();
    raise();
    activateWindow();
    Refresh();
}

void ProgressWindow::Refresh() {
    m_nHandedAtRead = m_history.Handed();
    m_bReading = true;
    if (m_pBirds->model()->rowCount() == 0) {
        m_pChart->SetDays({}, LoadQString(IDS_PROGRESS_READING));
    }
    BirdFiles birds;
    for (const CStockData& bird : m_birds) {
        birds.emplace(bird.Name(), bird.File());
    }
    const std::string& path = m_history.Path();
    const review::MemoryFiles memory{
        path, m_history.UntilWritten(),
        std::filesystem::path(path).replace_filename(kMemoryModelName).string()};
    m_reading.Start([memory, list = ChosenList(), birds = std::move(birds),
                     pool = review::PoolOf(m_birds),
                     now = ActiveClock().Now()](std::stop_token /*stop*/) {
        memory.untilWritten();
        Reading reading{ReadProgress(memory.history, list, birds), {}};
        std::vector<std::string> names;
        for (const BirdFigures& bird : reading.figures.birds) {
            names.push_back(bird.name);
        }
        reading.memory = review::OutlookOver(memory, names, pool, now);
        return reading;
    });
}

void ProgressWindow::ShowOutlook(review::MemoryOutlook outlook) {
    m_memory = std::move(outlook);
    m_pDue->setText(LoadQString(IDS_PROGRESS_DUE_COUNTS)
                        .arg(m_memory.counts.today)
                        .arg(m_memory.counts.tomorrow));
}

void ProgressWindow::ShowFigures(ProgressFigures figures) {
    m_bReading = false;
    FillLists(figures.lists);
    m_pChart->SetDays(figures.days, figures.days.empty() && figures.problem.empty()
                                        ? LoadQString(IDS_PROGRESS_EMPTY)
                                        : Summary(figures.days));
    m_birdFigures = HardestFirst(std::move(figures.birds));
    FillBirds();
    FillConfusions(MostConfusedFirst(std::move(figures.confusions)));
    ShowNotice(figures.problem);
}

// The choice stays on the list it was on, as long as that list has answers.
void ProgressWindow::FillLists(const std::vector<std::string>& lists) {
    const std::optional<std::string> chosen = ChosenList();
    QStringList ownLists;
    bool allBirds = false;
    for (const std::string& list : lists) {
        if (list.empty()) {
            allBirds = true;
        } else {
            ownLists.push_back(ToQString(list));
        }
    }
    const QSignalBlocker quiet(m_pListChoice);
    m_pListChoice->clear();
    m_pListChoice->addItem(LoadQString(IDS_PROGRESS_EVERY_LIST));
    if (allBirds) {
        m_pListChoice->addItem(LoadQString(IDS_PROGRESS_ALL_BIRDS), QString());
    }
    for (const QString& list : SortedByCollation(ownLists)) {
        m_pListChoice->addItem(list, list);
    }
    if (chosen) {
        const int row = m_pListChoice->findData(ToQString(*chosen));
        m_pListChoice->setCurrentIndex(std::max(row, 0));
    }
    ShowChoiceInPopup();
}

// A screen reader reads a closed combo box's value from the row chosen in
// its popup list, which Qt marks only while the popup is open.
void ProgressWindow::ShowChoiceInPopup() {
    m_pListChoice->view()->setCurrentIndex(
        m_pListChoice->model()->index(m_pListChoice->currentIndex(), 0));
}

std::optional<std::string> ProgressWindow::ChosenList() const {
    const QVariant list = m_pListChoice->currentData();
    if (!list.isValid()) {
        return std::nullopt;
    }
    return FromQString(list.toString());
}

void ProgressWindow::FillBirds() {
    std::vector<QStringList> rows;
    rows.reserve(m_birdFigures.size());
    for (const BirdFigures& bird : m_birdFigures) {
        QStringList row{ToQString(bird.name), QString::number(bird.asked),
                        SharePercent(bird.right, bird.asked), LocalTime(bird.lastAsked)};
        const auto memory = m_memory.birds.find(bird.name);
        if (memory != m_memory.birds.end() && memory->second.recall) {
            row << QString::number(std::lround(*memory->second.recall * 100)) + " %"
                << DueDay(*memory->second.dueDay);
        }
        rows.push_back(std::move(row));
    }
    SetRows(m_pBirds, std::move(rows));
}

void ProgressWindow::FillConfusions(const std::vector<ConfusionFigures>& confusions) {
    m_confusions = confusions;
    std::vector<QStringList> rows;
    rows.reserve(confusions.size());
    for (const ConfusionFigures& pair : confusions) {
        rows.push_back({ToQString(pair.bird), ToQString(pair.answer), QString::number(pair.times)});
    }
    SetRows(m_pConfusions, std::move(rows));
    m_pPlayBoth->setEnabled(false);
}

// What the reader found wrong, or else what the recorder last met.
void ProgressWindow::ShowNotice(const std::string& problem) {
    const std::string notice = problem.empty() ? m_history.Notice() : problem;
    m_pNotice->setText(ToQString(notice));
    m_pNotice->setVisible(!notice.empty());
}

void ProgressWindow::PlayChosenPair() {
    const QModelIndexList chosen = m_pConfusions->selectionModel()->selectedRows();
    if (chosen.isEmpty()) {
        return;
    }
    const ConfusionFigures& pair = m_confusions[static_cast<size_t>(chosen.front().row())];
    // A bird of Finland that the lists lack has no song to play beside.
    m_strNoSong = pair.answerFile.empty() ? FormatString(IDS_PROGRESS_NO_SONG, {pair.answer}) : "";
    if (pair.answerFile.empty()) {
        m_songs.Play({{pair.bird, pair.birdFile}});
    } else {
        m_songs.Play({{pair.bird, pair.birdFile}, {pair.answer, pair.answerFile}});
    }
}

void ProgressWindow::ShowPlaying() {
    const SongPairPlayer::Song* song = m_songs.Playing();
    m_pStop->setEnabled(song != nullptr);
    if (song != nullptr) {
        const std::string listening = FormatString(IDS_PROGRESS_LISTENING, {song->name});
        m_pPlaying->setText(
            ToQString(m_strNoSong.empty() ? listening : listening + ". " + m_strNoSong));
    } else if (!m_songs.Missing().empty()) {
        m_pPlaying->setText(ToQString(CannotPlayText(
            FormatString(IDS_PROGRESS_NOT_FOUND, {m_songs.Missing().front().file}))));
    } else {
        m_pPlaying->setText(ToQString(m_strNoSong));
    }
    if (!m_pPlaying->text().isEmpty()) {
        // Which of the two songs plays is read out as it starts.
        Announcer::Of(m_pPlaying)->Announce(m_pPlaying->text());
    }
}

// Escape stops the songs; with nothing playing it closes the window.
void ProgressWindow::OnEscape() {
    if (m_songs.Playing() != nullptr) {
        m_songs.Stop();
    } else {
        close();
    }
}

// Coming back from the quiz, the window shows the answers just given.
void ProgressWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        m_history.Handed() != m_nHandedAtRead) {
        Refresh();
    }
}

void ProgressWindow::hideEvent(QHideEvent* event) {
    m_songs.Stop();
    QWidget::hideEvent(event);
}
