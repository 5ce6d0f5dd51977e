// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QuitSignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <utility>

namespace trivo {

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGPIPE, SIGALRM};

// The pipe's writing end, for the handler; -1 while no QuitSignals lives.
volatile sig_atomic_t gWriteEnd = -1;

extern "C" void OnQuitSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (gWriteEnd >= 0) {
        // A full pipe already holds a request to quit; nothing is lost by dropping this one.
        [[maybe_unused]] const ssize_t written = ::write(gWriteEnd, &byte, 1);
    }
    errno = savedErrno;
}

// Signals whose default action ends the process and that come from outside it. The faults of
// the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT) are not here:
// held back, they would come again at once or end it all the same.
sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signalNumber :
         {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
          SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR})
        sigaddset(&set, signalNumber);
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber)
        sigaddset(&set, signalNumber);
    return set;
}

// Signals that came while held, one bit each; kept outside the object for the handler.
volatile sig_atomic_t gHeldCame[_NSIG] = {};

extern "C" void OnHeldSignal(int signalNumber) {
    if (signalNumber > 0 && signalNumber < _NSIG) gHeldCame[signalNumber] = 1;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void(int)> quit) : quit_(std::move(quit)) {
    std::signal(SIGXFSZ, SIG_IGN);
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    gWriteEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] { ReadPipe(); });
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kQuitSignals) ::sigaction(signalNumber, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    for (const int signalNumber : kQuitSignals) std::signal(signalNumber, SIG_DFL);
    gWriteEnd = -1;
    delete notifier_;
    for (const int fd : pipe_)
        if (fd >= 0) ::close(fd);
}

void QuitSignals::ReadPipe() {
    unsigned char byte = 0;
    while (::read(pipe_[0], &byte, 1) == 1) {
        if (received_ != 0) continue;  // one request is enough
        received_ = byte;
        quit_(byte);
    }
}

EndingSignalsHeld::EndingSignalsHeld() : held_() {
    const sigset_t ending = EndingSignals();
    ::pthread_sigmask(SIG_BLOCK, &ending, &previousMask_);
    // Other threads do not block them: a signal sent to the process may go to any of them.
    // Those with their default action get a handler that only notes them; ignored ones and
    // those with a handler of their own (the quit signals') end nothing and stay as they are.
    sigemptyset(&held_);
    struct sigaction note {};
    note.sa_handler = OnHeldSignal;
    sigfillset(&note.sa_mask);
    note.sa_flags = SA_RESTART;
    for (int signalNumber = 1; signalNumber < _NSIG; ++signalNumber) {
        if (sigismember(&ending, signalNumber) != 1) continue;
        struct sigaction now {};
        if (::sigaction(signalNumber, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
        gHeldCame[signalNumber] = 0;
        if (::sigaction(signalNumber, &note, nullptr) == 0) sigaddset(&held_, signalNumber);
    }
}

EndingSignalsHeld::~EndingSignalsHeld() {
    for (int signalNumber = 1; signalNumber < _NSIG; ++signalNumber) {
        if (sigismember(&held_, signalNumber) != 1) continue;
        std::signal(signalNumber, SIG_DFL);
        // One that another thread took: sent again to this thread, still blocked here, so
        // that it takes effect below with the rest.
        if (gHeldCame[signalNumber] != 0) ::pthread_kill(::pthread_self(), signalNumber);
    }
    ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace trivo
