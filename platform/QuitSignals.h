// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM and SIGHUP as a request to quit, delivered through the event loop. The signal handler
// only writes the signal's number into a pipe (all it may safely do); a socket notifier on the
// pipe's other end then reports it on the GUI thread, where the program can end as it always
// does, saving what it saves at a normal exit.
#pragma once

#include <functional>

class QSocketNotifier;

namespace trivo {

class QuitSignals {
  public:
    // Takes over SIGTERM and SIGHUP for as long as it lives (one at a time); the first of them
    // calls `quit` on the GUI thread with the signal's number. Needs the application object.
    explicit QuitSignals(std::function<void(int signalNumber)> quit);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signal that asked to quit, 0 while none has.
    int Received() const { return received_; }

  private:
    void ReadPipe();

    std::function<void(int)> quit_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    int received_ = 0;
};

}  // namespace trivo
