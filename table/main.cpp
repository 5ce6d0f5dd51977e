// SPDX-License-Identifier: GPL-3.0-or-later
// Trivo: the table window and its dialogs; the event loop runs until the window is closed.
// The command line is read first: --help, --version and a refused argument need no window.
#include <QApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "platform/DisplayCheck.h"
#include "table/MainMenu.h"
#include "table/ProgramArguments.h"
#include "table/SessionEnd.h"
#include "table/TForm1.h"
#include "table/TrivoSession.h"

int main(int argc, char* argv[]) {
    // A write past the file size limit (ulimit -f) fails with an error that is reported like
    // any failed write, instead of ending the program; from the first line, since even a
    // warning on a standard error that goes to a file can meet the limit.
    std::signal(SIGXFSZ, SIG_IGN);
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
    if (const std::string noDisplay = trivo::NoDisplayMessage(argc, argv); !noDisplay.empty()) {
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
    trivo::TForm1& form = session.Form();
    trivo::SessionEnd sessionEnd(form.OptionsFile(), form, *form.Menu().Esci1,
                                 [&session] { session.ShutDown(); });
    session.Show();
    session.KeepRecords();
    // Straight to a network game, once the window is up (and after the records' question).
    if (parsed.Arguments.HostPort) {
        const quint16 port = *parsed.Arguments.HostPort;
        QTimer::singleShot(0, &form, [&session, port] { session.HostNetworkGame(port); });
    } else if (parsed.Arguments.JoinHost) {
        const QString host = QString::fromStdString(*parsed.Arguments.JoinHost);
        const quint16 port = parsed.Arguments.JoinPort;
        QTimer::singleShot(0, &form,
                           [&session, host, port] { session.JoinNetworkGame(host, port); });
    }
    const int status = application.exec();
    sessionEnd.SaveAtEnd();
    return sessionEnd.ExitStatus(status);
}
