// SPDX-License-Identifier: GPL-3.0-or-later
// The ways a desktop session ends a running game other than its own Exit. Each saves the
// options as a normal exit does, when "Save options on exit" is ticked:
//
//   SIGTERM, SIGHUP   the session logs out, the terminal it was started from closes, Ctrl+C or
//   SIGINT, ...       Ctrl+\ there (platform/QuitSignals.h has them all): the event loop quits
//                     and the table window's shut-down saves as always.
//   Die               the session manager ends the program: the same.
//   commit request    the session manager asks every program to save its data: saved at once,
//                     and the game goes on.
//   display lost      the X server goes away: Qt's X plugin then ends the program with exit(),
//                     without returning to main; a handler that exit() runs saves first.
//
// The last save of the run cannot be cut short: no signal ends the program from its start to
// its end (EndingSignalsHeld). A message box may wait for the player only when the player
// ended the game (Exit, the window's close button); in every other end, a save that fails is
// told on standard error and in the system log, and the game ends.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>

#include "platform/QuitSignals.h"

class QAction;
class QWidget;

namespace trivo {

class TableOptionsFile;

class SessionEnd : public QObject {
  public:
    // One for the program's run, made once the table window is set up: `options` is its
    // options file, `window` the table window, `exitAction` its Exit item, and `shutDown` the
    // end of the run (the window's shut-down, with its save).
    SessionEnd(TableOptionsFile& options, QWidget& window, QAction& exitAction,
               std::function<void()> shutDown);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // The end of the run, with the save, once the event loop has ended.
    void SaveAtEnd();
    // The exit status for main: 128 + the signal that ended the run, else `status`.
    int ExitStatus(int status) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static void SaveBeforeExit();

    TableOptionsFile& options_;
    QWidget& window_;
    std::function<void()> shutDown_;
    QuitSignals signals_;
    QMetaObject::Connection commit_;
    QMetaObject::Connection exit_;
    bool endedByPlayer_ = false;
};

}  // namespace trivo
