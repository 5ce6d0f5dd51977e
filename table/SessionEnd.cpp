// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/SessionEnd.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QSessionManager>
#include <cstdlib>

#include "table/MainMenu.h"
#include "table/TForm1.h"

namespace trivo {

namespace {

// The run's table window while a SessionEnd lives, for the handler exit() calls: the handler
// can reach it no other way.
TForm1* gForm = nullptr;

}  // namespace

SessionEnd::SessionEnd(TForm1& form)
    : form_(form), signals_([&form](int) {
          form.ReportSaveFailuresOnStderr();
          // exit(), not quit(): nothing may hold the end up, and the loops of open dialogs end
          // too.
          QCoreApplication::exit(0);
      }) {
    commit_ = QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, &form,
        [&form](QSessionManager& manager) {
            form.SaveOptionsNow(!manager.allowsErrorInteraction());
        },
        Qt::DirectConnection);
    exit_ = QObject::connect(form.Menu().Esci1, &QAction::triggered, &form,
                             [this] { endedByPlayer_ = true; });
    form.installEventFilter(this);
    gForm = &form;
    // Registered after everything the save uses was first made, so that it runs before their
    // own clean-up at exit.
    static const bool registered = std::atexit(SaveBeforeExit) == 0;
    (void)registered;
}

SessionEnd::~SessionEnd() {
    QObject::disconnect(commit_);
    QObject::disconnect(exit_);
    form_.removeEventFilter(this);
    gForm = nullptr;
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event) {
    // The window manager's close button: the player's own end. The session manager's Die
    // closes the windows too, but from inside the program.
    if (watched == &form_ && event->type() == QEvent::Close && event->spontaneous())
        endedByPlayer_ = true;
    return false;
}

void SessionEnd::SaveAtEnd() {
    const EndingSignalsHeld held;
    // A message box may wait for the player only when the player ended the game.
    if (!endedByPlayer_ || signals_.Received() != 0) form_.ReportSaveFailuresOnStderr();
    form_.FormDestroy();
    gForm = nullptr;
}

int SessionEnd::ExitStatus(int status) const {
    return signals_.Received() != 0 ? 128 + signals_.Received() : status;
}

void SessionEnd::SaveBeforeExit() {
    // Only while the run is under way: after the last save there is nothing to do.
    if (gForm == nullptr) return;
    const EndingSignalsHeld held;
    gForm->SaveOptionsNow(true);
}

}  // namespace trivo
