// SPDX-License-Identifier: GPL-3.0-or-later
// The ways a desktop session ends a running game other than its own Exit. Each saves the
// options as a normal exit does, when "Save options on exit" is ticked:
//
//   SIGTERM, SIGHUP   the session logs out, the terminal it was started from closes: the event
//                     loop quits and the table window's shut-down saves as always.
//   commit request    the session manager asks every program to save its data: saved at once,
//                     and the game goes on.
//   display lost      the X server goes away: Qt's X plugin then ends the program with exit(),
//                     without returning to main; a handler that exit() runs saves first.
//
// When no dialog may open any more (the session is ending, the display is gone), a save that
// fails is told on standard error.
#pragma once

#include <QMetaObject>

#include "platform/QuitSignals.h"

namespace trivo {

class TableOptionsFile;

class SessionEnd {
  public:
    // One for the program's run, made once the table window is set up; `options` is its
    // options file.
    explicit SessionEnd(TableOptionsFile& options);
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // The exit status for main: 128 + the signal that ended the run, else `status`.
    int ExitStatus(int status) const;

  private:
    static void SaveBeforeExit();

    QuitSignals signals_;
    QMetaObject::Connection commit_;
};

}  // namespace trivo
