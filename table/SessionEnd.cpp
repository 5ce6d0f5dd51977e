// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/SessionEnd.h"

#include <QApplication>
#include <QSessionManager>
#include <cstdlib>

#include "table/TForm1.h"

namespace trivo {

namespace {

// The run's table window while a SessionEnd lives, for the handler exit() calls: the handler
// can reach it no other way.
TForm1* gForm = nullptr;

}  // namespace

SessionEnd::SessionEnd(TForm1& form)
    : signals_([&form](int) {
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
    gForm = &form;
    // Registered after everything the save uses was first made, so that it runs before their
    // own clean-up at exit.
    static const bool registered = std::atexit(SaveBeforeExit) == 0;
    (void)registered;
}

SessionEnd::~SessionEnd() {
    QObject::disconnect(commit_);
    gForm = nullptr;
}

int SessionEnd::ExitStatus(int status) const {
    return signals_.Received() != 0 ? 128 + signals_.Received() : status;
}

void SessionEnd::SaveBeforeExit() {
    // Only while the run is under way: after main's normal end there is nothing to do.
    if (gForm != nullptr) gForm->SaveOptionsNow(true);
}

}  // namespace trivo
