// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that ask a program to end, as a request to quit, delivered through the event loop:
// SIGTERM and SIGHUP (logging out, a closed terminal), SIGINT and SIGQUIT (Ctrl+C and Ctrl+\ in
// the terminal the game was started from), SIGUSR1, SIGPIPE and SIGALRM, none of which Qt
// takes for itself. The signal handler only writes the signal's number into a pipe (all it may
// safely do); a socket notifier on the pipe's other end then reports it on the GUI thread,
// where the program can end as it always does, saving what it saves at a normal exit.
#pragma once

#include <csignal>
#include <functional>

class QSocketNotifier;

namespace trivo {

class QuitSignals {
  public:
    // Takes over the signals above for as long as it lives (one at a time); the first of them
    // calls `quit` on the GUI thread with the signal's number. Needs the application object.
    // SIGXFSZ is ignored from then on, for the rest of the run: a file write beyond the limit
    // of `ulimit -f` then fails with EFBIG, which a save reports, instead of ending the game.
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

// From its making to its end no signal ends the process: every signal whose default is to end
// it (but those of the program's own faults, which cannot wait) is blocked in this thread and
// held in all others, and those that came meanwhile take effect at the end, as they would
// have. For the last save of a run, which a second signal must not cut short.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
    sigset_t previousMask_;
    sigset_t held_;
};

}  // namespace trivo
