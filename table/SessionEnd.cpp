// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/SessionEnd.h"

#include <QApplication>
#include <QSessionManager>
#include <cstdlib>

#include "table/TableOptionsFile.h"

namespace trivo {

namespace {

// The run's options file while a SessionEnd lives, for the handler exit() calls: the handler
// can reach it no other way.
TableOptionsFile* gOptions = nullptr;

}  // namespace

SessionEnd::SessionEnd(TableOptionsFile& options)
    : signals_([&options](int) {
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
    gOptions = &options;
    // Registered after everything the save uses was first made, so that it runs before their
    // own clean-up at exit.
    static const bool registered = std::atexit(SaveBeforeExit) == 0;
    (void)registered;
}

SessionEnd::~SessionEnd() {
    QObject::disconnect(commit_);
    gOptions = nullptr;
}

int SessionEnd::ExitStatus(int status) const {
    return signals_.Received() != 0 ? 128 + signals_.Received() : status;
}

void SessionEnd::SaveBeforeExit() {
    // Only while the run is under way: after main's normal end there is nothing to do.
    if (gOptions != nullptr) gOptions->SaveNow(true);
}

}  // namespace trivo
