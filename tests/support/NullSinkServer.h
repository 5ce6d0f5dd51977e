// SPDX-License-Identifier: GPL-3.0-or-later
// A private PulseAudio server with one null sink, started by a test and stopped by its PID,
// and a recorder of what that sink plays (its monitor source).
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace trivo::test {

class NullSinkServer {
  public:
    NullSinkServer();   // starts the server and waits for its socket
    ~NullSinkServer();  // stops the server it started

    bool Running() const { return running_; }
    QString WhyNotRunning() const { return reason_; }
    QString Address() const;  // for PULSE_SERVER
    // Stops the server (and the recorder) and starts a new one on the same socket, as when
    // the desktop's sound server restarts; the recorder follows when it was running.
    bool Restart();

    // Records the sink's monitor as 16-bit mono samples at 44.1 kHz.
    bool StartRecording();
    // Keeps recording for `ms` milliseconds (the pipe must be drained while sound plays).
    void Listen(int ms);
    // The samples recorded since StartRecording or the last TakeRecording; recording goes on.
    QByteArray TakeRecording();

  private:
    void Start();
    void Stop();

    QTemporaryDir runtime_;
    QProcess server_;
    QProcess recorder_;
    QByteArray recorded_;
    bool running_ = false;
    QString reason_;
};

// The largest absolute sample of raw 16-bit little-endian audio, from sample `from` on.
int PeakLevel(const QByteArray& samples, qsizetype from = 0, qsizetype to = -1);

}  // namespace trivo::test
