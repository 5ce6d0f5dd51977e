// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/SessionEnd.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QSessionManager>
#include <QWidget>
#include <cstdlib>
#include <utility>

#include "table/TableOptionsFile.h"

namespace trivo {

namespace {

// The run's options file while a SessionEnd lives, for the handler exit() calls: the handler
// can reach it no other way.
TableOptionsFile* gOptions = nullptr;

}  // namespace

SessionEnd::SessionEnd(TableOptionsFile& options, QWidget& window, QAction& exitAction,
                       std::function<void()> shutDown)
    : options_(options), window_(window), shutDown_(std::move(shutDown)), signals_([&options](int) {
          options.ReportFailuresOnStderr();
          // exit(), not quit(): nothing may hold the end up, and the loops of open dialogs end
          // too.
          QCoreApplication::exit(0);
      }) {
    commit_ = QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, qApp,
        [&options](QSessionManager& manager) {
            options.SaveNow(!manager.allowsErrorInteraction());
        },
        Qt::DirectConnection);
    exit_ = QObject::connect(&exitAction, &QAction::triggered, &window,
                             [this] { endedByPlayer_ = true; });
    window.installEventFilter(this);
    gOptions = &options;
    // Registered after everything the save uses was first made, so that it runs before their
    // own clean-up at exit.
    static const bool registered = std::atexit(SaveBeforeExit) == 0;
    (void)registered;
}

SessionEnd::~SessionEnd() {
    QObject::disconnect(commit_);
    QObject::disconnect(exit_);
    window_.removeEventFilter(this);
    gOptions = nullptr;
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event) {
    // The window manager's close button: the player's own end. The session manager's Die
    // closes the windows too, but from inside the program.
    if (watched == &window_ && event->type() == QEvent::Close && event->spontaneous())
        endedByPlayer_ = true;
    return false;
}

void SessionEnd::SaveAtEnd() {
    const EndingSignalsHeld held;
    // A message box may wait for the player only when the player ended the game.
    if (!endedByPlayer_ || signals_.Received() != 0) options_.ReportFailuresOnStderr();
    shutDown_();
    gOptions = nullptr;
}

int SessionEnd::ExitStatus(int status) const {
    return signals_.Received() != 0 ? 128 + signals_.Received() : status;
}

void SessionEnd::SaveBeforeExit() {
    // Only while the run is under way: after the last save there is nothing to do.
    if (gOptions == nullptr) return;
    const EndingSignalsHeld held;
    gOptions->SaveNow(true);
}

}  // namespace trivo
