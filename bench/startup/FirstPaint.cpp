// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded by the start-up benchmark into the program it starts: once the
// first window has been painted and put on the screen, the process writes
// its peak memory to file descriptor 3, which the benchmark holds open for
// it, and ends at once. The time from starting the process to its end is
// then the time to the first painted window, measured the same way for any
// Qt program and with no code for it in the program itself.

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <fstream>
#include <string>

namespace {

constexpr int kReportFd = 3;

// "VmHWM:   49064 kB" of this process, the most it has held in memory.
std::string PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::to_string(std::stol(line.substr(6))) + "\n";
        }
    }
    return "0\n";
}

void ReportAndEnd() {
    const std::string peak = PeakKiB();
    const bool written =
        ::write(kReportFd, peak.data(), peak.size()) == static_cast<ssize_t>(peak.size());
    ::_exit(written ? 0 : 1);
}

class EndAtFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow()) {
            // The window's children are painted and the whole window
            // flushed before the event loop runs this.
            QTimer::singleShot(0, ReportAndEnd);
        }
        return false;
    }
};

void InstallEndAtFirstPaint() {
    QCoreApplication::instance()->installEventFilter(new EndAtFirstPaint);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallEndAtFirstPaint)
