// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/NullSinkServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <utility>

namespace trivo::test {

namespace {

// Runs a PulseAudio server with a null sink as a child process and records the sink's monitor
// through parec, so that tests can measure what was played. Start leaves either running_ set or
// the cause in reason_, and StartRecording needs the server up. Listen then gathers samples in
// recorded_, TakeRecording hands them over, and PeakLevel measures their loudness.
constexpr int kStartTimeoutMs = 8000;

// Tests the condition before the clock, so one that already holds costs no sleep and even a zero
// timeout gets one check.
bool WaitFor(const std::function<bool()>& ready, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.elapsed() > timeoutMs) return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace

NullSinkServer::NullSinkServer() { Start(); }

// running_ turns true only on the last line, so each early return leaves it false with reason_
// filled in.
void NullSinkServer::Start() {
    running_ = false;
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (pulseaudio.isEmpty()) {
        reason_ = QStringLiteral("pulseaudio is not installed");
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        reason_ = QStringLiteral("parec is not installed");
        return;
    }
    if (!runtime_.isValid()) {
        reason_ = QStringLiteral("no temporary folder for the server");
        return;
    }
    // A runtime folder, home and socket of its own, so that it meets no other server.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime_.filePath(QStringLiteral("pulse")));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), runtime_.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("HOME"), runtime_.path());
    // A test may have pointed PULSE_SERVER at this server already, as when Restart is called; the
    // child must not inherit that.
    env.remove(QStringLiteral("PULSE_SERVER"));
    server_.setProcessEnvironment(env);
    // The log goes to stderr; merged into stdout, it can be read back by readAll for reason_.
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(pulseaudio,
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                   QStringLiteral("--disallow-exit"), QStringLiteral("--log-target=stderr"),
                   QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                       runtime_.filePath(QStringLiteral("native")),
                   QStringLiteral("--load=module-null-sink sink_name=trivo_test rate=44100")});
    if (!server_.waitForStarted(kStartTimeoutMs)) {
        reason_ = QStringLiteral("pulseaudio did not start: ") + server_.errorString();
        return;
    }
    const QString socket = runtime_.filePath(QStringLiteral("native"));
    const bool up = WaitFor(
        [&] { return QFileInfo::exists(socket) || server_.state() == QProcess::NotRunning; },
        kStartTimeoutMs);
    if (!up || server_.state() == QProcess::NotRunning) {
        // Lets QProcess collect the remaining output first; reason_ then keeps its last 400
        // characters, where the log ends.
        server_.waitForFinished(200);
        reason_ = QStringLiteral("pulseaudio did not come up: ") +
                  QString::fromLocal8Bit(server_.readAll()).trimmed().right(400);
        return;
    }
    running_ = true;
}

NullSinkServer::~NullSinkServer() { Stop(); }

bool NullSinkServer::Restart() {
    // Asked before Stop, which ends the recorder too.
    const bool recording = recorder_.state() != QProcess::NotRunning;
    Stop();
    recorded_.clear();
    QFile::remove(runtime_.filePath(QStringLiteral("native")));  // so Start waits for the new one
    Start();
    return running_ && (!recording || StartRecording());
}

// Ends parec before the server it reads from. Each process gets 3 s to obey, then is killed; those
// not running are skipped, so a repeated call does nothing.
void NullSinkServer::Stop() {
    running_ = false;
    for (QProcess* process : {&recorder_, &server_}) {
        if (process->state() == QProcess::NotRunning) continue;
        process->terminate();  // SIGTERM to the PID we started, nothing else
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
}

// The same socket path that Start gives the server, so the address stays valid across Restart.
QString NullSinkServer::Address() const {
    return QStringLiteral("unix:") + runtime_.filePath(QStringLiteral("native"));
}

bool NullSinkServer::StartRecording() {
    // One channel of 16-bit little-endian samples is the layout PeakLevel expects; at 44100 Hz a
    // second takes 88200 bytes.
    recorder_.start(
        QStringLiteral("parec"),
        {QStringLiteral("--server=") + Address(), QStringLiteral("--device=trivo_test.monitor"),
         QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
    if (!recorder_.waitForStarted(kStartTimeoutMs)) return false;
    // The null sink runs all the time, so its monitor delivers (silent) samples at once.
    const bool flowing = WaitFor(
        [&] {
            // Waiting here also lets QProcess take in data and notice an exit, so a parec that
            // dies ends the loop early.
            recorder_.waitForReadyRead(20);
            return recorder_.bytesAvailable() > 0 || recorder_.state() == QProcess::NotRunning;
        },
        kStartTimeoutMs);
    recorded_ = recorder_.readAllStandardOutput();
    // Data alone is not enough, since parec may have delivered some and then ended.
    return flowing && recorder_.state() == QProcess::Running;
}

// Adds to what earlier calls gathered until TakeRecording empties it; with no recorder running it
// returns at once.
void NullSinkServer::Listen(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && recorder_.state() == QProcess::Running) {
        recorder_.waitForReadyRead(10);
        recorded_ += recorder_.readAllStandardOutput();
    }
}

QByteArray NullSinkServer::TakeRecording() {
    recorded_ += recorder_.readAllStandardOutput();
    return std::exchange(recorded_, QByteArray());
}

// The range counts samples, not bytes. A negative or too large end means the end of the data, and
// an empty range gives 0.
int PeakLevel(const QByteArray& samples, qsizetype from, qsizetype to) {
    const qsizetype count = samples.size() / 2;
    if (to < 0 || to > count) to = count;
    int peak = 0;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < to; ++i) {
        const auto value =
            qint16(quint16(uchar(samples[2 * i])) | quint16(uchar(samples[2 * i + 1]) << 8));
        // Widened to int before abs, because -32768 has no positive counterpart in 16 bits: bytes
        // 00 80 give a peak of 32768.
        peak = std::max(peak, std::abs(int(value)));
    }
    return peak;
}

}  // namespace trivo::test
