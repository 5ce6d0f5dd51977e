#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/SoundLookup.h"
#include "platform/SoundOutput.h"
#include "platform/SoundPlayer.h"
#include "tests/platform/NullSinkServer.h"

namespace trivo {
namespace {

// ---- the seam: what the player asks of its output ----

struct Call {
    enum Kind { File, Event, Cancel } kind;
    std::uint32_t id;
    QString what;  // the file's path or the event's name
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& call) {
    static const char* kinds[] = {"File", "Event", "Cancel"};
    return out << kinds[call.kind] << "(" << call.id << ", " << call.what.toStdString() << ")";
}

class RecordingOutput : public SoundOutput {
  public:
    RecordingOutput(std::vector<Call>& log, Result fileResult) : log_(log), result_(fileResult) {}
    Result PlayFile(std::uint32_t id, const QString& path) override {
        log_.push_back({Call::File, id, path});
        return result_;
    }
    Result PlayEvent(std::uint32_t id, const char* eventId) override {
        log_.push_back({Call::Event, id, QString::fromLatin1(eventId)});
        return Result::Started;
    }
    void Cancel(std::uint32_t id) override { log_.push_back({Call::Cancel, id, {}}); }

  private:
    std::vector<Call>& log_;
    Result result_;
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
    EXPECT_TRUE(LocateSoundFile("program.wav", work.path(), QString()).isEmpty());
}

// The player in a working folder of the test's own, recording what it asks for.
class SoundPlayerCalls : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(work_.path()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    SoundPlayer MakePlayer(SoundOutput::Result fileResult = SoundOutput::Result::Started) {
        return SoundPlayer(std::make_unique<RecordingOutput>(log_, fileResult));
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

TEST_F(SoundPlayerCalls, PlaysFromTheWorkingFolderOrBesideTheProgram) {
    ASSERT_TRUE(QFile::exists(BesideProgram("T_Carta.wav"))) << "the build copies the sounds";
    SoundPlayer player = MakePlayer();
    player.PlaySoundFile("T_Carta.wav");
    WriteFile(InWork("T_Carta.wav"));
    player.PlaySoundFile("T_Carta.wav");
    const std::vector<Call> expected = {{Call::File, 1, BesideProgram("T_Carta.wav")},
                                        {Call::Cancel, 1, {}},
                                        {Call::File, 2, InWork("T_Carta.wav")}};
    EXPECT_EQ(log_, expected);
}

TEST_F(SoundPlayerCalls, MissingOrUnplayableFilesGiveTheDefaultSound) {
    {
        SoundPlayer player = MakePlayer();
        player.PlaySoundFile("Nothing.wav");
    }
    EXPECT_EQ(log_, (std::vector<Call>{{Call::Event, 1, "bell"}}));

    log_.clear();
    WriteFile(InWork("Broken.wav"));
    {
        SoundPlayer player = MakePlayer(SoundOutput::Result::Unplayable);
        player.PlaySoundFile("Broken.wav");
    }
    EXPECT_EQ(log_,
              (std::vector<Call>{{Call::File, 1, InWork("Broken.wav")}, {Call::Event, 1, "bell"}}));

    // With no sound system at all there is nothing to fall back on: no second attempt.
    log_.clear();
    {
        SoundPlayer player = MakePlayer(SoundOutput::Result::Failed);
        player.PlaySoundFile("Broken.wav");
    }
    EXPECT_EQ(log_, (std::vector<Call>{{Call::File, 1, InWork("Broken.wav")}}));
}

TEST_F(SoundPlayerCalls, TheSwitchSilencesEverything) {
    SoundPlayer player = MakePlayer();
    EXPECT_TRUE(player.SoundOn()) << "sounds are on at start";
    player.SetSoundOn(false);
    player.PlaySoundFile("T_Carta.wav");
    player.PlaySoundFile("Nothing.wav");
    EXPECT_TRUE(log_.empty()) << "not even the default sound";
    player.SetSoundOn(true);
    player.PlaySoundFile("T_Carta.wav");
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(SoundPlayerCalls, EachSoundCutsOffTheOneBefore) {
    SoundPlayer player = MakePlayer();
    player.PlaySoundFile("T_Carta.wav");
    player.PlaySoundFile("F_Trivo.wav");
    player.PlaySoundFile("Nothing.wav");
    const std::vector<Call> expected = {{Call::File, 1, BesideProgram("T_Carta.wav")},
                                        {Call::Cancel, 1, {}},
                                        {Call::File, 2, BesideProgram("F_Trivo.wav")},
                                        {Call::Cancel, 2, {}},
                                        {Call::Event, 3, "bell"}};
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

// One server and one recorder for all the tests below: a fresh recording stream takes more
// than a second to deliver its first samples.
class RealPlayback : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server_ = new testing::NullSinkServer;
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

    static inline testing::NullSinkServer* server_ = nullptr;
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
                testing::PeakLevel(recorded));
    EXPECT_GT(testing::PeakLevel(recorded), kAudible);
    EXPECT_LT(callMs, 100.0) << "the call must not wait for the sound";
}

TEST_F(RealPlayback, SwitchedOffNothingIsHeard) {
    SoundPlayer player;
    player.SetSoundOn(false);
    player.PlaySoundFile("T_Carta.wav");
    player.PlaySoundFile("Nothing.wav");
    EXPECT_LT(testing::PeakLevel(Record(600)), 100);
}

TEST_F(RealPlayback, AMissingFileSoundsTheDesktopBell) {
    SoundPlayer player;
    player.PlaySoundFile("Nothing.wav");
    EXPECT_GT(testing::PeakLevel(Record(900)), kAudible);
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
    EXPECT_GT(testing::PeakLevel(recorded), kAudible);
    // Find where the sound ends; quiet must come within 0.5 s of the start of the recording
    // (0.12 s flourish + 0.16 s card + latency), not after 0.78 s.
    qsizetype lastLoud = 0;
    for (qsizetype i = 0; i < samples; i += kRate / 100)
        if (testing::PeakLevel(recorded, i, i + kRate / 100) > 300) lastLoud = i;
    std::printf("last loud sample at %.3f s\n", double(lastLoud) / kRate);
    EXPECT_LT(lastLoud, qsizetype(kRate * 0.55));
}

}  // namespace
}  // namespace trivo
