// SPDX-License-Identifier: GPL-3.0-or-later
// Trivo: the table window and its dialogs; the event loop runs until the window is closed.
// The command line is read first: --help, --version and a refused argument need no window.
#include <QApplication>
#include <cstdio>

#include "platform/DisplayCheck.h"
#include "table/ProgramArguments.h"
#include "table/SessionEnd.h"
#include "table/TForm1.h"
#include "table/TrivoSession.h"

int main(int argc, char* argv[]) {
    const trivo::ParsedArguments parsed = trivo::ParseProgramArguments(argc, argv);
    switch (parsed.Verdict) {
        case trivo::ArgumentsVerdict::Help:
        case trivo::ArgumentsVerdict::Version:
            std::fputs(parsed.Message.c_str(), stdout);
            return 0;
        case trivo::ArgumentsVerdict::Refused:
            std::fputs(parsed.Message.c_str(), stderr);
            return 2;
        case trivo::ArgumentsVerdict::Run:
            break;
    }
    if (const std::string noDisplay = trivo::NoDisplayMessage(); !noDisplay.empty()) {
        std::fputs(noDisplay.c_str(), stderr);
        return 1;
    }
    QApplication application(argc, argv);
    // The installed desktop entry's name: the desktop matches the window to it (icon, name).
    QGuiApplication::setDesktopFileName(QStringLiteral(TRIVO_APP_ID));
    trivo::PrepareApplication();
    trivo::TrivoSession session(trivo::FirstDealNumber(parsed.Arguments), nullptr, QString(),
                                parsed.Arguments.Opponent);
    session.SetReplayed(parsed.Arguments.Deal.has_value());
    // Logging out, a closed terminal, the session manager and a lost display save as Exit does.
    const trivo::SessionEnd sessionEnd(session.Form().OptionsFile());
    session.Show();
    session.KeepRecords();
    return sessionEnd.ExitStatus(application.exec());
}
