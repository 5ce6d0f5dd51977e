// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/SoundLookup.h"
#include "platform/SoundOutput.h"
#include "platform/SoundPlayer.h"
#include "tests/support/NullSinkServer.h"

namespace trivo {
namespace {

// ---- the seam: what the player asks of its output ----

struct Call {
    enum Kind { File, Event, Cancel, Reconnect } kind;
    std::uint32_t id;
    QString what;  // the file's path or the event's name
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& call) {
    static const char* kinds[] = {"File", "Event", "Cancel", "Reconnect"};
    return out << kinds[call.kind] << "(" << call.id << ", " << call.what.toStdString() << ")";
}

// Records every call; file requests answer with the given results in turn (the last one
// again once they run out), events with Started or what `eventResults` says.
class RecordingOutput : public SoundOutput {
  public:
    RecordingOutput(std::vector<Call>& log, std::vector<Result> fileResults,
                    std::vector<Result> eventResults = {Result::Started})
        : log_(log), fileResults_(std::move(fileResults)), eventResults_(std::move(eventResults)) {}
    Result PlayFile(std::uint32_t id, const QByteArray& path) override {
        log_.push_back({Call::File, id, QFile::decodeName(path)});
        return Next(fileResults_);
    }
    Result PlayEvent(std::uint32_t id, const char* eventId) override {
        log_.push_back({Call::Event, id, QString::fromLatin1(eventId)});
        return Next(eventResults_);
    }
    void Cancel(std::uint32_t id) override { log_.push_back({Call::Cancel, id, {}}); }
    void Reconnect() override { log_.push_back({Call::Reconnect, 0, {}}); }

  private:
    static Result Next(std::vector<Result>& results) {
        const Result result = results.front();
        if (results.size() > 1) results.erase(results.begin());
        return result;
    }
    std::vector<Call>& log_;
    std::vector<Result> fileResults_, eventResults_;
};

void WriteFile(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
}

TEST(LocateSoundFile, WorkingFolderFirstThenProgramFolder) {
    QTemporaryDir work, program;
    WriteFile(work.filePath("both.wav"));
    WriteFile(program.filePath("both.wav"));
    WriteFile(program.filePath("program.wav"));
    QDir(work.path()).mkdir("folder.wav");  // a folder of that name is no sound file

    const struct {
        const char* file;
        QString expected;
    } cases[] = {
        {"both.wav", QFileInfo(work.filePath("both.wav")).absoluteFilePath()},
        {"program.wav", QFileInfo(program.filePath("program.wav")).absoluteFilePath()},
        {"nowhere.wav", QString()},
        {"folder.wav", QString()},
        {"../elsewhere/program.wav", QFileInfo(program.filePath("program.wav")).absoluteFilePath()},
        {"", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(LocateSoundFile(QString::fromLatin1(c.file), work.path(), program.path()),
                  c.expected);
    }
    EXPECT_TRUE(LocateSoundFile("program.wav", work.path(), QString()).IsEmpty());
}

// The player in a working folder of the test's own, recording what it asks for.
class SoundPlayerCalls : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(work_.path()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    std::unique_ptr<SoundPlayer> MakePlayer(
        std::vector<SoundOutput::Result> fileResults = {SoundOutput::Result::Started},
        std::vector<SoundOutput::Result> eventResults = {SoundOutput::Result::Started}) {
        return std::make_unique<SoundPlayer>(
            std::make_unique<RecordingOutput>(log_, fileResults, eventResults));
    }
    // Plays and waits until the worker has passed the request on.
    static void PlayAndWait(SoundPlayer& player, const char* file) {
        player.PlaySoundFile(QLatin1String(file));
        ASSERT_TRUE(player.WaitUntilIdle(2000));
    }
    QString InWork(const char* name) const {
        return QFileInfo(QDir(work_.path()), QLatin1String(name)).absoluteFilePath();
    }
    static QString BesideProgram(const char* name) {
        return QFileInfo(QDir(QCoreApplication::applicationDirPath()), QLatin1String(name))
            .absoluteFilePath();
    }

    QTemporaryDir work_;
    QString previous_;
    std::vector<Call> log_;
};

using R = SoundOutput::Result;

TEST_F(SoundPlayerCalls, PlaysFromTheWorkingFolderOrBesideTheProgram) {
    ASSERT_TRUE(QFile::exists(BesideProgram("T_Carta.wav"))) << "the build copies the sounds";
    auto player = MakePlayer();
    PlayAndWait(*player, "T_Carta.wav");
    WriteFile(InWork("T_Carta.wav"));
    PlayAndWait(*player, "T_Carta.wav");
    const std::vector<Call> expected = {{Call::File, 1, BesideProgram("T_Carta.wav")},
                                        {Call::Cancel, 1, {}},
                                        {Call::File, 2, InWork("T_Carta.wav")}};
    EXPECT_EQ(log_, expected);
}

TEST_F(SoundPlayerCalls, MissingUnplayableAndLostGiveTheDefaultSound) {
    WriteFile(InWork("Broken.wav"));
    const QString broken = InWork("Broken.wav");
    const struct {
        const char* what;
        const char* file;
        std::vector<R> fileResults, eventResults;
        std::vector<Call> expected;
    } cases[] = {
        {"missing", "Nothing.wav", {R::Started}, {R::Started}, {{Call::Event, 1, "bell"}}},
        {"unplayable",
         "Broken.wav",
         {R::Unplayable},
         {R::Started},
         {{Call::File, 1, broken}, {Call::Event, 1, "bell"}}},
        // With no sound system at all there is nothing to fall back on: no second attempt.
        {"no sound system", "Broken.wav", {R::Failed}, {R::Started}, {{Call::File, 1, broken}}},
        // The server restarted: a fresh connection, and the file plays after all.
        {"lost, then played",
         "Broken.wav",
         {R::Lost, R::Started},
         {R::Started},
         {{Call::File, 1, broken}, {Call::Reconnect, 0, {}}, {Call::File, 1, broken}}},
        // Still not playable on the fresh connection: the default sound, as for a missing file.
        {"lost twice",
         "Broken.wav",
         {R::Lost},
         {R::Started},
         {{Call::File, 1, broken},
          {Call::Reconnect, 0, {}},
          {Call::File, 1, broken},
          {Call::Event, 1, "bell"}}},
        {"missing and lost",
         "Nothing.wav",
         {R::Started},
         {R::Lost, R::Started},
         {{Call::Event, 1, "bell"}, {Call::Reconnect, 0, {}}, {Call::Event, 1, "bell"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        auto player = MakePlayer(c.fileResults, c.eventResults);
        PlayAndWait(*player, c.file);
        EXPECT_EQ(log_, c.expected);
    }
}

TEST_F(SoundPlayerCalls, TheSwitchSilencesEverything) {
    auto player = MakePlayer();
    EXPECT_TRUE(player->SoundOn()) << "sounds are on at start";
    player->SetSoundOn(false);
    PlayAndWait(*player, "T_Carta.wav");
    PlayAndWait(*player, "Nothing.wav");
    EXPECT_TRUE(log_.empty()) << "not even the default sound";
    player->SetSoundOn(true);
    PlayAndWait(*player, "T_Carta.wav");
    EXPECT_EQ(log_.size(), 1u);
}

// The threads of this process, as the kernel lists them.
int ThreadCount() {
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

TEST_F(SoundPlayerCalls, TheWorkerThreadStartsWithTheFirstSound) {
    const int before = ThreadCount();
    auto player = MakePlayer();
    EXPECT_EQ(ThreadCount(), before) << "made, nothing played: no thread";
    player->SetSoundOn(false);
    PlayAndWait(*player, "T_Carta.wav");
    EXPECT_EQ(ThreadCount(), before) << "switched off, nothing is started";
    player->SetSoundOn(true);
    PlayAndWait(*player, "T_Carta.wav");
    EXPECT_EQ(ThreadCount(), before + 1);
    PlayAndWait(*player, "T_Carta.wav");
    EXPECT_EQ(ThreadCount(), before + 1) << "one thread for all the sounds";
    EXPECT_EQ(log_.size(), 3u);  // two files and the cut-off of the first
}

TEST_F(SoundPlayerCalls, EachSoundCutsOffTheOneBefore) {
    auto player = MakePlayer();
    PlayAndWait(*player, "T_Carta.wav");
    PlayAndWait(*player, "F_Trivo.wav");
    PlayAndWait(*player, "Nothing.wav");
    const std::vector<Call> expected = {{Call::File, 1, BesideProgram("T_Carta.wav")},
                                        {Call::Cancel, 1, {}},
                                        {Call::File, 2, BesideProgram("F_Trivo.wav")},
                                        {Call::Cancel, 2, {}},
                                        {Call::Event, 3, "bell"}};
    EXPECT_EQ(log_, expected);
}

// An output held up inside its first call until released, as by a server that does not
// answer.
class HeldOutput : public SoundOutput {
  public:
    HeldOutput(std::vector<Call>& log, std::mutex& gate) : log_(log), gate_(gate) {}
    Result PlayFile(std::uint32_t id, const QByteArray& path) override {
        std::lock_guard wait(gate_);
        log_.push_back({Call::File, id, QFile::decodeName(path)});
        return Result::Started;
    }
    Result PlayEvent(std::uint32_t id, const char* eventId) override {
        std::lock_guard wait(gate_);
        log_.push_back({Call::Event, id, QString::fromLatin1(eventId)});
        return Result::Started;
    }
    void Cancel(std::uint32_t id) override { log_.push_back({Call::Cancel, id, {}}); }

  private:
    std::vector<Call>& log_;
    std::mutex& gate_;
};

// While the sound system holds the worker, the game's calls return at once; of the sounds
// asked for meanwhile only the last one plays, as each would have cut off the one before.
TEST_F(SoundPlayerCalls, AHeldOutputNeverHoldsTheCallerAndTheLatestRequestWins) {
    std::mutex gate;
    std::unique_lock hold(gate);
    SoundPlayer player(std::make_unique<HeldOutput>(log_, gate));
    player.PlaySoundFile("T_Carta.wav");
    EXPECT_FALSE(player.WaitUntilIdle(100)) << "the worker is held";
    QElapsedTimer clock;
    clock.start();
    player.PlaySoundFile("F_Trivo.wav");
    player.PlaySoundFile("Nothing.wav");
    player.PlaySoundFile("T_Carta.wav");
    EXPECT_LT(clock.elapsed(), 50);
    hold.unlock();
    ASSERT_TRUE(player.WaitUntilIdle(2000));
    const std::vector<Call> expected = {{Call::File, 1, BesideProgram("T_Carta.wav")},
                                        {Call::Cancel, 1, {}},
                                        {Call::File, 2, BesideProgram("T_Carta.wav")}};
    EXPECT_EQ(log_, expected);
}

// ---- the real library ----

struct Timing {
    double worstMs = 0, medianMs = 0;
};

Timing TimePlays(SoundPlayer& player, const char* file, int count) {
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer clock;
        clock.start();
        player.PlaySoundFile(QLatin1String(file));
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.back(), ms[ms.size() / 2]};
}

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name) {
        had_ = qEnvironmentVariableIsSet(name);
        old_ = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// As on a bare build machine: no sound server anywhere. The game must not notice.
TEST(CanberraOutput, WithoutASoundServerFailsQuietlyAndAtOnce) {
    QTemporaryDir empty;
    ScopedEnv server("PULSE_SERVER", "unix:" + empty.filePath("no-such-socket").toLocal8Bit());
    SoundPlayer player;
    const Timing first = TimePlays(player, "T_Carta.wav", 1);
    const Timing later = TimePlays(player, "T_Carta.wav", 50);
    const Timing missing = TimePlays(player, "Nothing.wav", 20);
    std::printf(
        "no server: first call %.3f ms, later calls median %.3f ms, worst %.3f ms, "
        "missing file worst %.3f ms\n",
        first.worstMs, later.medianMs, later.worstMs, missing.worstMs);
    // A call takes a fraction of a millisecond (printed above); the bounds leave room for a
    // loaded machine or a sanitizer build and still catch a call that waits for a server.
    EXPECT_LT(first.worstMs, 50.0);
    EXPECT_LT(later.medianMs, 5.0);
    EXPECT_LT(missing.worstMs, 50.0);
}

// A sound server that takes the connection and never says a word: a Unix socket whose
// connections are accepted and then left alone until the server ends.
class HungServer {
  public:
    explicit HungServer(const QString& path) : path_(QFile::encodeName(path)) {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.constData());
        listening_ =
            listener_ >= 0 &&
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(listener_, 16) == 0;
        if (listening_) acceptor_ = std::thread([this] { Accept(); });
    }
    ~HungServer() {
        stop_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        for (int fd : accepted_) ::close(fd);
        if (listener_ >= 0) ::close(listener_);
        ::unlink(path_.constData());
    }
    bool Listening() const { return listening_; }
    int Accepted() const { return acceptedCount_; }

  private:
    void Accept() {
        while (!stop_) {
            pollfd ready{listener_, POLLIN, 0};
            if (::poll(&ready, 1, 20) > 0) {
                const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    accepted_.push_back(fd);
                    ++acceptedCount_;
                }
            }
        }
    }
    QByteArray path_;
    int listener_ = -1;
    bool listening_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> acceptedCount_{0};
    std::vector<int> accepted_;
    std::thread acceptor_;
};

// Before, every sound waited for the server's answer on the game's thread. Now the game's
// call returns at once whatever the server does; the worker is the one that waits.
TEST(CanberraOutput, AServerThatNeverAnswersNeverHoldsTheGame) {
    QTemporaryDir folder;
    HungServer hung(folder.filePath("hung"));
    ASSERT_TRUE(hung.Listening());
    ScopedEnv server("PULSE_SERVER", "unix:" + folder.filePath("hung").toLocal8Bit());
    auto player = std::make_unique<SoundPlayer>();
    std::vector<double> ms;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer clock;
        clock.start();
        player->PlaySoundFile(i % 2 ? "T_Carta.wav" : "Nothing.wav");
        ms.push_back(clock.nsecsElapsed() / 1e6);
        QThread::msleep(10);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("hung server: %d connection(s) taken, calls median %.3f ms, worst %.3f ms\n",
                hung.Accepted(), ms[ms.size() / 2], ms.back());
    EXPECT_GT(hung.Accepted(), 0) << "the library never reached the hung server";
    EXPECT_FALSE(player->WaitUntilIdle(300)) << "the worker is expected to be held by the server";
    EXPECT_LT(ms.back(), 50.0);
    // Ending the player does not wait for the server either.
    QElapsedTimer clock;
    clock.start();
    player.reset();
    EXPECT_LT(clock.elapsed(), 2000);
}

// One server and one recorder for all the tests below: a fresh recording stream takes more
// than a second to deliver its first samples.
class RealPlayback : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server_ = new test::NullSinkServer;
        recording_ = server_->Running() && server_->StartRecording();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        if (!server_->Running())
            GTEST_SKIP() << "no test sound server could be started here: "
                         << server_->WhyNotRunning().toStdString();
        ASSERT_TRUE(recording_) << "parec could not record the null sink";
        address_ = std::make_unique<ScopedEnv>("PULSE_SERVER", server_->Address().toLocal8Bit());
        server_->Listen(100);
        server_->TakeRecording();  // what came before this test
    }
    void TearDown() override { address_.reset(); }

    static QByteArray Record(int ms) {
        server_->Listen(ms);
        return server_->TakeRecording();
    }

    static inline test::NullSinkServer* server_ = nullptr;
    static inline bool recording_ = false;
    std::unique_ptr<ScopedEnv> address_;
};

constexpr int kRate = 44100;
constexpr int kAudible = 3000;  // the sounds peak near 23000; silence is 0

TEST_F(RealPlayback, TheCardSoundIsHeardAndTheCallReturnsAtOnce) {
    SoundPlayer player;
    QElapsedTimer clock;
    clock.start();
    player.PlaySoundFile("T_Carta.wav");  // found beside the test program
    const double callMs = clock.nsecsElapsed() / 1e6;
    const QByteArray recorded = Record(800);
    std::printf("with a sound server: the call took %.3f ms, recorded peak %d\n", callMs,
                test::PeakLevel(recorded));
    EXPECT_GT(test::PeakLevel(recorded), kAudible);
    EXPECT_LT(callMs, 100.0) << "the call must not wait for the sound";
}

TEST_F(RealPlayback, SwitchedOffNothingIsHeard) {
    SoundPlayer player;
    player.SetSoundOn(false);
    player.PlaySoundFile("T_Carta.wav");
    player.PlaySoundFile("Nothing.wav");
    EXPECT_LT(test::PeakLevel(Record(600)), 100);
}

TEST_F(RealPlayback, AMissingFileSoundsTheDesktopBell) {
    SoundPlayer player;
    player.PlaySoundFile("Nothing.wav");
    EXPECT_GT(test::PeakLevel(Record(900)), kAudible);
}

// The flourish lasts 0.78 s; cut off after a moment by the card sound (0.16 s), all is quiet
// well before the flourish would have ended.
TEST_F(RealPlayback, ANewSoundCutsOffTheOneBefore) {
    SoundPlayer player;
    player.PlaySoundFile("F_Trivo.wav");
    server_->Listen(120);
    player.PlaySoundFile("T_Carta.wav");
    const QByteArray recorded = Record(1000);
    const qsizetype samples = recorded.size() / 2;
    ASSERT_GT(samples, kRate);
    EXPECT_GT(test::PeakLevel(recorded), kAudible);
    // Find where the sound ends; quiet must come within 0.5 s of the start of the recording
    // (0.12 s flourish + 0.16 s card + latency), not after 0.78 s.
    qsizetype lastLoud = 0;
    for (qsizetype i = 0; i < samples; i += kRate / 100)
        if (test::PeakLevel(recorded, i, i + kRate / 100) > 300) lastLoud = i;
    std::printf("last loud sample at %.3f s\n", double(lastLoud) / kRate);
    EXPECT_LT(lastLoud, qsizetype(kRate * 0.55));
}

// The desktop's sound server restarts in the middle of a game: the next sound is heard on
// the new server, not silence for the rest of the run.
TEST_F(RealPlayback, SoundsComeBackAfterTheServerRestarts) {
    SoundPlayer player;
    player.PlaySoundFile("T_Carta.wav");
    ASSERT_GT(test::PeakLevel(Record(800)), kAudible);
    ASSERT_TRUE(server_->Restart()) << server_->WhyNotRunning().toStdString();
    server_->Listen(100);
    server_->TakeRecording();
    player.PlaySoundFile("T_Carta.wav");
    const QByteArray recorded = Record(1200);
    std::printf("after the restart: recorded peak %d\n", test::PeakLevel(recorded));
    EXPECT_GT(test::PeakLevel(recorded), kAudible);
}

}  // namespace
}  // namespace trivo
