// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "platform/text/Cp1252.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

// The options Qt's application objects take for themselves (a session
// manager restarts the program with -session, for one); they are passed on
// to Qt untouched.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},     {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},       {"qwindowgeometry", true},    {"qwindowicon", true},
    {"qwindowtitle", true}, {"reverse", false},           {"session", true},
    {"display", true},      {"geometry", true},           {"style", true},
    {"stylesheet", true},   {"widgetcount", false},
};

// The table's texts are in the program's code page.
QString Text(int id) { return QString::fromStdString(cp1252::ToUtf8(LoadString(id))); }

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, char* argv[]) {
    // A start from the menu has nothing to read, and an application object
    // made only to read it would cost that start a tenth of its time.
    if (argc <= 1) {
        return std::nullopt;
    }
    // An application object without a window system, for the program's name
    // as it was typed; the window's own application object comes after it.
    const QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    // Qt's options are single words after one dash, as in -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Text(IDS_COMMAND_LINE_ABOUT));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  Text(IDS_COMMAND_LINE_HELP));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     Text(IDS_COMMAND_LINE_VERSION));
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString(),
                                  qt.takesValue ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (parsed && parser.positionalArguments().isEmpty()) {
        if (parser.isSet(help)) {
            Print(stdout, parser.helpText());
            return 0;
        }
        if (parser.isSet(version)) {
            Print(stdout, QStringLiteral("tirlitti %1\n").arg(QStringLiteral(TIRLITTI_VERSION)));
            return 0;
        }
        return std::nullopt;
    }
    const QString mistake =
        parsed ? Text(IDS_COMMAND_LINE_UNEXPECTED).arg(parser.positionalArguments().first())
               : parser.errorText();
    Print(stderr, QStringLiteral("tirlitti: %1\n\n%2").arg(mistake, parser.helpText()));
    return 2;
}
