// SPDX-License-Identifier: GPL-3.0-or-later
// The options file on the disk: saves that reach it whole or not at all, files that are no
// regular files, long lines, permissions and where the file lives. Run as ctest runs it
// (root on the build machine); the cases that need root say so and skip without it.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <iterator>

#include "platform/OptionsOnDisk.h"
#include "tests/support/FileBytes.h"

namespace trivo {
namespace {

const QByteArray kOldFile = "1\r\n255\r\n0\r\n16\r\n2\r\n0\r\nAnna\r\nHal\r\n";
const QByteArray kNewFile = "2\r\n32768\r\n6408232\r\n21\r\n1\r\n1\r\nZed\r\nComputer\r\n";

void WriteAll(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(test::WriteFileBytes(path, bytes)) << qPrintable(path);
}

mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

class OptionsOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath("Trivo.ini");
    }
    // Only the options file is left in the folder: no half-written new file stays behind.
    void ExpectOnlyTheFile() const {
        EXPECT_EQ(
            QDir(dir_.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"Trivo.ini"});
    }
    QTemporaryDir dir_;
    QString path_;
};

// ---- a save reaches the disk whole or not at all ----

// A small file system of its own, filled to the brim: the new file cannot be written.
TEST_F(OptionsOnDisk, AFullDiskLeavesTheOldFileAsItWas) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    const QString mountPoint = dir_.filePath("small");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here: " << std::strerror(errno);
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(mountPoint)};

    const QString path = QDir(mountPoint).filePath("Trivo.ini");
    WriteAll(path, kOldFile);
    {
        QFile filler(QDir(mountPoint).filePath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        ASSERT_TRUE(filler.write("x", 1) <= 0) << "the file system is not full";
    }
    const SaveFailure failure = SaveOptionsText(path, kNewFile);
    EXPECT_EQ(failure.kind, SaveFailure::Kind::System);
    EXPECT_EQ(failure.error, ENOSPC) << std::strerror(failure.error);
    EXPECT_EQ(test::ReadFileBytes(path), kOldFile);
    QStringList left = QDir(mountPoint).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{"Trivo.ini", "filler"}));
    EXPECT_EQ(SaveFailureReason(1, failure), QString::fromUtf8("il disco è pieno"));
    EXPECT_EQ(SaveFailureReason(2, failure), QString("the disk is full"));

    // Room again: the same save goes through.
    ASSERT_TRUE(QFile::remove(QDir(mountPoint).filePath("filler")));
    EXPECT_FALSE(SaveOptionsText(path, kNewFile));
    EXPECT_EQ(test::ReadFileBytes(path), kNewFile);
}

// The calls a save makes, failing on purpose.
int gWrites = 0;
ssize_t WriteFailsAtOnce(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}
ssize_t WriteFailsHalfway(int fd, const void* data, size_t size) {
    if (gWrites++ == 0) return ::write(fd, data, size / 2);
    errno = EIO;
    return -1;
}
ssize_t WriteOneByteAtATime(int fd, const void* data, size_t) {
    if (gWrites++ % 3 == 0) {
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, 1);
}
ssize_t WriteNothing(int, const void*, size_t) { return 0; }
int FsyncFails(int) {
    errno = EIO;
    return -1;
}
int CloseFails(int fd) {
    ::close(fd);
    errno = EDQUOT;
    return -1;
}

TEST_F(OptionsOnDisk, EveryFailedStepLeavesTheOldFileAndNoNewOne) {
    const SaveCalls system = SystemSaveCalls();
    const struct {
        const char* what;
        SaveCalls calls;
        int error;  // 0: the save succeeds
    } cases[] = {
        {"write fails at once", {WriteFailsAtOnce, system.fsync, system.close}, ENOSPC},
        {"write fails halfway", {WriteFailsHalfway, system.fsync, system.close}, EIO},
        {"write makes no progress", {WriteNothing, system.fsync, system.close}, ENOSPC},
        {"flushing to the disk fails", {system.write, FsyncFails, system.close}, EIO},
        {"closing reports the quota", {system.write, system.fsync, CloseFails}, EDQUOT},
        {"short and interrupted writes still save",
         {WriteOneByteAtATime, system.fsync, system.close},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(path_, kOldFile);
        gWrites = 0;
        const SaveFailure failure = SaveOptionsText(path_, kNewFile, c.calls);
        if (c.error == 0) {
            EXPECT_FALSE(failure);
            EXPECT_EQ(test::ReadFileBytes(path_), kNewFile);
        } else {
            EXPECT_EQ(failure.kind, SaveFailure::Kind::System);
            EXPECT_EQ(failure.error, c.error);
            EXPECT_EQ(test::ReadFileBytes(path_), kOldFile);
        }
        ExpectOnlyTheFile();
    }
}

TEST(OptionsSaveReason, EachLanguageHasItsOwnWords) {
    const SaveFailure failures[] = {
        {SaveFailure::Kind::System, ENOSPC},       {SaveFailure::Kind::System, EACCES},
        {SaveFailure::Kind::System, EROFS},        {SaveFailure::Kind::System, EIO},
        {SaveFailure::Kind::System, EDQUOT},       {SaveFailure::Kind::System, ENOENT},
        {SaveFailure::Kind::System, ENAMETOOLONG}, {SaveFailure::Kind::System, EBUSY},
        {SaveFailure::Kind::NotRegular, 0},        {SaveFailure::Kind::Folder, 0},
        {SaveFailure::Kind::Unreadable, 0},        {SaveFailure::Kind::ForeignFolder, 0},
        {SaveFailure::Kind::System, EFBIG},        {SaveFailure::Kind::System, ELOOP}};
    QStringList italian, english;
    for (const SaveFailure& f : failures) {
        italian << SaveFailureReason(1, f);
        english << SaveFailureReason(2, f);
        EXPECT_FALSE(italian.last().isEmpty());
        EXPECT_NE(italian.last(), english.last());
        // Never the system's English words inside an Italian message.
        EXPECT_NE(italian.last(), QString::fromLocal8Bit(std::strerror(f.error)));
    }
    italian.removeDuplicates();
    EXPECT_EQ(italian.size(), std::size(failures)) << "each failure has a reason of its own";
    const QString message = SaveFailedText(1, "/home/anna/.config/Trivo/Trivo.ini",
                                           {SaveFailure::Kind::System, ENOSPC});
    EXPECT_EQ(message, QString::fromUtf8("Non è stato possibile salvare le opzioni nel file "
                                         "/home/anna/.config/Trivo/Trivo.ini.\n"
                                         "Motivo: il disco è pieno.\n"
                                         "Le opzioni salvate in precedenza restano valide."));
}

// A save killed while it writes, again and again: the old file stays whole and nothing else
// is left in the folder, not even until the next save.
ssize_t WriteHalfThenDie(int fd, const void* data, size_t size) {
    const ssize_t written = ::write(fd, data, size / 2);
    ::kill(::getpid(), SIGKILL);
    return written;
}

TEST_F(OptionsOnDisk, ASaveKilledHalfWayLeavesNoTemporaryFile) {
    WriteAll(path_, kOldFile);
    const SaveCalls system = SystemSaveCalls();
    for (int round = 0; round < 3; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveOptionsText(path_, kNewFile, {WriteHalfThenDie, system.fsync, system.close});
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    EXPECT_EQ(test::ReadFileBytes(path_), kOldFile);
    ExpectOnlyTheFile();
    EXPECT_FALSE(SaveOptionsText(path_, kNewFile));
    EXPECT_EQ(test::ReadFileBytes(path_), kNewFile);
    ExpectOnlyTheFile();
}

// At start-up the temporary files of killed saves go, even one named after a process that is
// alive (its number taken again), unless a save holds the folder's lock at that moment.
TEST_F(OptionsOnDisk, StaleTemporaryFilesGoAtStartUnlessTheFolderIsLocked) {
    WriteAll(path_, kOldFile);
    const QStringList stale = {QString(".Trivo.ini.%1.0").arg(::getppid()),
                               QString(".Trivo.ini.%1.3").arg(::getpid()), ".Trivo.ini.99999999.0"};
    for (const QString& name : stale) WriteAll(dir_.filePath(name), "half");
    WriteAll(dir_.filePath(".Trivo.ini.keep"), "not ours");
    const int lock = ::open(QFile::encodeName(dir_.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    RemoveStaleSaveFiles(path_);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 5)
        << "removed while another save held the lock";
    ::close(lock);
    RemoveStaleSaveFiles(path_);
    QStringList left = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{".Trivo.ini.keep", "Trivo.ini"}));
    EXPECT_EQ(test::ReadFileBytes(path_), kOldFile);
}

// A game started from the desktop has no controlling terminal. A Trivo.ini that links to a
// terminal must not become it: hanging that terminal up would then end the game.
TEST_F(OptionsOnDisk, ALinkToATerminalNeverBecomesTheGamesTerminal) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(::ptsname(master)), path_));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setsid();  // a session of its own, without a terminal
        const bool unreadable =
            ReadOptionsBytes(path_).status == OptionsFileBytes::Status::CannotOpen;
        const bool refused = SaveOptionsText(path_, kNewFile).kind == SaveFailure::Kind::NotRegular;
        const bool noTerminal = ::open("/dev/tty", O_RDWR | O_NOCTTY) < 0;
        ::_exit(unreadable && refused && noTerminal ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the terminal became the process's own, or was read or replaced";
    EXPECT_TRUE(S_ISLNK(ModeOf(path_)));
    ::close(master);
}

// ---- only regular files ----

TEST_F(OptionsOnDisk, AFifoIsNeitherWaitedOnNorReplaced) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path_).constData(), 0644), 0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ReadOptionsBytes(path_).status, OptionsFileBytes::Status::CannotOpen);
    EXPECT_EQ(SaveOptionsText(path_, kNewFile).kind, SaveFailure::Kind::NotRegular);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(S_ISFIFO(ModeOf(path_)));
    ExpectOnlyTheFile();
}

TEST_F(OptionsOnDisk, ADeviceNodeIsNeitherReadNorReplaced) {
    // A null device node of the test's own; a link to one reads and saves the same.
    const QString node = dir_.filePath("null-device");
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device node needs root: " << std::strerror(errno);
    ASSERT_TRUE(QFile::link(node, path_));
    EXPECT_EQ(ReadOptionsBytes(path_).status, OptionsFileBytes::Status::CannotOpen);
    EXPECT_EQ(SaveOptionsText(path_, kNewFile).kind, SaveFailure::Kind::NotRegular);
    EXPECT_TRUE(S_ISLNK(ModeOf(path_)));
    EXPECT_TRUE(S_ISCHR(ModeOf(node)));
    EXPECT_EQ(ReadOptionsBytes(node).status, OptionsFileBytes::Status::CannotOpen);
    EXPECT_EQ(SaveOptionsText(node, kNewFile).kind, SaveFailure::Kind::NotRegular);
    EXPECT_TRUE(S_ISCHR(ModeOf(node)));
}

TEST_F(OptionsOnDisk, AFolderOfThatNameIsNoFile) {
    ASSERT_TRUE(QDir().mkdir(path_));
    EXPECT_EQ(ReadOptionsBytes(path_).status, OptionsFileBytes::Status::CannotOpen);
    EXPECT_EQ(SaveOptionsText(path_, kNewFile).kind, SaveFailure::Kind::NotRegular);
}

TEST_F(OptionsOnDisk, ALinkToARegularFileIsReadAndItsTargetReplaced) {
    const QString real = dir_.filePath("kept-elsewhere.ini");
    WriteAll(real, kOldFile);
    ASSERT_TRUE(QFile::link(real, path_));
    const OptionsFileBytes read = ReadOptionsBytes(path_);
    EXPECT_EQ(read.status, OptionsFileBytes::Status::Read);
    EXPECT_EQ(read.bytes, kOldFile);
    EXPECT_FALSE(SaveOptionsText(path_, kNewFile));
    EXPECT_TRUE(S_ISLNK(ModeOf(path_))) << "the link stays a link";
    EXPECT_EQ(test::ReadFileBytes(real), kNewFile);
}

TEST_F(OptionsOnDisk, NoFileAtAllIsNoError) {
    EXPECT_EQ(ReadOptionsBytes(path_).status, OptionsFileBytes::Status::NoFile);
    ASSERT_TRUE(QFile::link(dir_.filePath("gone"), path_));  // a dangling link
    EXPECT_EQ(ReadOptionsBytes(path_).status, OptionsFileBytes::Status::NoFile);
}

// ---- long lines ----

TEST_F(OptionsOnDisk, AHugeFirstNameKeepsTheSecond) {
    WriteAll(path_,
             "0\r\n1\r\n2\r\n11\r\n1\r\n1\r\n" + QByteArray(200 * 1024, 'n') + "\r\nHal\r\n");
    const OptionsFileBytes read = ReadOptionsBytes(path_);
    ASSERT_EQ(read.status, OptionsFileBytes::Status::Read);
    EXPECT_TRUE(read.bytes.endsWith("\r\nHal\r\n"));
    EXPECT_LT(read.bytes.size(), 10 * 1024);
}

// ---- permissions ----

// The replaced file keeps its permissions, 0444 and, for root who reads anything, 0000 too; a
// file the game cannot read is never replaced, since nothing of it could be kept.
TEST_F(OptionsOnDisk, TheNewFileKeepsTheOldPermissionsAndAnUnreadableFileStays) {
    const bool root = ::geteuid() == 0;
    const mode_t modes[] = {0600, 0640, 0444, 0400, 0200, 0};
    for (const mode_t mode : modes) {
        SCOPED_TRACE(mode);
        QFile::remove(path_);
        WriteAll(path_, kOldFile);
        ASSERT_EQ(::chmod(QFile::encodeName(path_).constData(), mode), 0);
        const SaveFailure failure = SaveOptionsText(path_, kNewFile);
        EXPECT_EQ(ModeOf(path_) & 07777, mode);
        if (root || (mode & S_IRUSR)) {
            EXPECT_FALSE(failure);
            EXPECT_EQ(test::ReadFileBytes(path_), kNewFile);
        } else {
            EXPECT_EQ(failure.kind, SaveFailure::Kind::Unreadable);
            ::chmod(QFile::encodeName(path_).constData(), 0600);
            EXPECT_EQ(test::ReadFileBytes(path_), kOldFile);
        }
        ExpectOnlyTheFile();
    }
    QFile::remove(path_);
    EXPECT_FALSE(SaveOptionsText(path_, kNewFile));
    EXPECT_EQ(ModeOf(path_) & 07777, 0644 & ~CurrentUmask()) << "a file made for the first time";
}

// ---- links and owners ----

constexpr uid_t kOtherUser = 65534;

// A link planted by another user, anywhere on the way, never makes the game write the file it
// points at: root's own 0600 file here, which root could otherwise replace.
TEST_F(OptionsOnDisk, NoLinkOfAnotherUsersIsFollowedAnywhereOnTheWay) {
    if (::geteuid() != 0) GTEST_SKIP() << "handing a link to another user needs root";
    const QByteArray dir = QFile::encodeName(dir_.path());
    const QByteArray secret = dir + "/secret";
    const auto own = [](const QByteArray& path, uid_t uid) {
        ASSERT_EQ(::lchown(path.constData(), uid, uid), 0) << path.constData();
    };
    const auto made = [](const QByteArray& path) { ASSERT_EQ(::mkdir(path.constData(), 0755), 0); };
    const auto link = [](const QByteArray& to, const QByteArray& at) {
        ASSERT_EQ(::symlink(to.constData(), at.constData()), 0) << at.constData();
    };
    const struct {
        const char* what;
        std::function<QByteArray()> plant;  // the options path the save is given
        SaveFailure::Kind kind;
    } cases[] = {
        {"the options file a link of another user's",
         [&] {
             link(secret, dir + "/Trivo.ini");
             own(dir + "/Trivo.ini", kOtherUser);
             return dir + "/Trivo.ini";
         },
         SaveFailure::Kind::NotOwner},
        {"a link the owner of its folder made, the folder another user's",
         [&] {
             made(dir + "/theirs");
             own(dir + "/theirs", kOtherUser);
             link(secret, dir + "/theirs/Trivo.ini");
             own(dir + "/theirs/Trivo.ini", kOtherUser);
             return dir + "/theirs/Trivo.ini";
         },
         SaveFailure::Kind::NotOwner},
        {"root's link to another user's link in a sticky folder",
         [&] {
             made(dir + "/sticky");
             ::chmod((dir + "/sticky").constData(), 01777);
             own(dir + "/sticky", kOtherUser);  // where the kernel too follows their link
             link(secret, dir + "/sticky/next");
             own(dir + "/sticky/next", kOtherUser);
             link(dir + "/sticky/next", dir + "/Trivo.ini");
             return dir + "/Trivo.ini";
         },
         SaveFailure::Kind::NotOwner},
        {"a folder on the way a link of another user's",
         [&] {
             link(dir, dir + "/config");
             own(dir + "/config", kOtherUser);
             return dir + "/config/secret";
         },
         SaveFailure::Kind::NotOwner},
        {"a plain file in another user's folder",
         [&] {
             made(dir + "/theirs");
             own(dir + "/theirs", kOtherUser);
             return dir + "/theirs/Trivo.ini";
         },
         SaveFailure::Kind::ForeignFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir_.path()));
        WriteAll(QString::fromUtf8(secret), kOldFile);
        ASSERT_EQ(::chmod(secret.constData(), 0600), 0);
        const QByteArray path = c.plant();
        if (::testing::Test::HasFatalFailure()) return;
        const SaveFailure failure = SaveOptionsText(NativePath::FromBytes(path), kNewFile);
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(test::ReadFileBytes(QString::fromUtf8(secret)), kOldFile);
        EXPECT_EQ(ModeOf(QString::fromUtf8(secret)) & 07777, 0600);
        EXPECT_FALSE(QFile::exists(QString::fromUtf8(secret + ".bak")));
        EXPECT_FALSE(QFile::exists(QString::fromUtf8(dir + "/theirs/Trivo.ini.bak")));
    }
    // Root's own links, a chain of them, still lead to root's file.
    QDir(dir_.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir_.path()));
    WriteAll(QString::fromUtf8(secret), kOldFile);
    link(secret, dir + "/next");
    link("next", dir + "/Trivo.ini");
    EXPECT_FALSE(SaveOptionsText(NativePath::FromBytes(dir + "/Trivo.ini"), kNewFile));
    EXPECT_EQ(test::ReadFileBytes(QString::fromUtf8(secret)), kNewFile);
    EXPECT_TRUE(S_ISLNK(ModeOf(QString::fromUtf8(dir + "/Trivo.ini"))));
}

// ---- where the file lives ----

TEST(OptionsFileLocation, ReadAndSavedWhereTheNextRunLooks) {
    QTemporaryDir program, config;
    const QString beside = QDir(program.path()).filePath("Trivo.ini");
    const QString inConfig = QDir(config.path()).filePath("Trivo.ini");
    // Neither file: beside the program, whose folder is writable.
    EXPECT_EQ(ChooseOptionsFile(program.path(), config.path()), beside);
    // Only the user's copy: that one, though the program's folder is writable.
    WriteAll(inConfig, kOldFile);
    EXPECT_EQ(ChooseOptionsFile(program.path(), config.path()), inConfig);
    // The program's folder holds one: it comes first.
    WriteAll(beside, kOldFile);
    EXPECT_EQ(ChooseOptionsFile(program.path(), config.path()), beside);
    // A FIFO there still counts, and reads as an unreadable file.
    ASSERT_TRUE(QFile::remove(beside));
    ASSERT_EQ(::mkfifo(QFile::encodeName(beside).constData(), 0644), 0);
    EXPECT_EQ(ChooseOptionsFile(program.path(), config.path()), beside);
}

// An installed copy (a program folder with share/trivo beside it) never reads or makes a file
// beside itself, though the folder is writable (as it is for root) and holds one.
TEST(OptionsFileLocation, AnInstalledCopyUsesOnlyTheUsersFile) {
    QTemporaryDir prefix, config;
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("share/trivo")));
    const QString inConfig = QDir(config.path()).filePath("Trivo.ini");
    for (const char* folder : {"bin", "games"}) {
        SCOPED_TRACE(folder);
        const QString program = prefix.filePath(QLatin1String(folder));
        ASSERT_TRUE(QDir().mkpath(program));
        EXPECT_EQ(ChooseOptionsFile(program, config.path()), inConfig);
        WriteAll(QDir(program).filePath("Trivo.ini"), kOldFile);
        EXPECT_EQ(ChooseOptionsFile(program, config.path()), inConfig);
    }
    // Without the data folder the same folder is an unpacked copy: its own file comes first.
    ASSERT_TRUE(QDir(prefix.filePath("share")).removeRecursively());
    EXPECT_EQ(ChooseOptionsFile(prefix.filePath("bin"), config.path()),
              QDir(prefix.filePath("bin")).filePath("Trivo.ini"));
}

// Sets an environment variable for one test and puts it back after.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value != nullptr)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Without HOME, the home the user database gives (never the root folder, where root would
// make /.config); root takes no folder of another user's from HOME or XDG_CONFIG_HOME.
TEST(OptionsFileLocation, HomeUnsetOrAnotherUsersTakesTheUsersOwn) {
    const passwd* me = ::getpwuid(::geteuid());
    ASSERT_NE(me, nullptr);
    const QByteArray own = QByteArray(me->pw_dir) + "/.config/Trivo";
    {
        const ScopedEnv home("HOME", nullptr), xdg("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(UserConfigFolder().Bytes(), own);
    }
    if (::geteuid() != 0) return;
    QTemporaryDir theirs;
    const QByteArray folder = QFile::encodeName(theirs.path());
    ASSERT_EQ(::chown(folder.constData(), 65534, 65534), 0);
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME"}) {
        SCOPED_TRACE(variable);
        const ScopedEnv home("HOME", nullptr), xdg("XDG_CONFIG_HOME", nullptr);
        const ScopedEnv set(variable, folder.constData());
        QByteArray passedOver;
        EXPECT_EQ(UserConfigFolder(&passedOver).Bytes(), own);
        EXPECT_EQ(passedOver, folder);
    }
    // A folder not made yet counts by the nearest one above it.
    const ScopedEnv home("HOME", (folder + "/sub/home").constData());
    EXPECT_EQ(UserConfigFolder().Bytes(), own);
}

// Only an absolute XDG_CONFIG_HOME counts; a relative one would follow the working folder.
TEST(OptionsFileLocation, ARelativeXdgConfigHomeIsIgnored) {
    const ScopedEnv home("HOME", "/home/anna");
    const struct {
        const char* xdg;
        const char* folder;
    } cases[] = {{"relative/path", "/home/anna/.config/Trivo"},
                 {"./conf", "/home/anna/.config/Trivo"},
                 {"", "/home/anna/.config/Trivo"},
                 {nullptr, "/home/anna/.config/Trivo"},
                 {"/srv/conf", "/srv/conf/Trivo"},
                 {"/srv/conf/", "/srv/conf/Trivo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        const ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(UserConfigFolder(), NativePath(c.folder));
    }
}

// A folder whose name is not UTF-8 (an older system's Latin-1 "caffè"): the options file is
// found, saved and read again under exactly its bytes, and no look-alike folder appears.
TEST(OptionsFileLocation, AFolderNameThatIsNotUtf8IsKeptAsItsBytes) {
    QTemporaryDir scratch;
    const QByteArray folder = QFile::encodeName(scratch.path()) + "/caff\xE8";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const NativePath program = NativePath::FromBytes(folder);
    const NativePath path = ChooseOptionsFile(program, NativePath::FromBytes(folder + "/config"));
    EXPECT_EQ(path.Bytes(), folder + "/Trivo.ini");
    ASSERT_FALSE(SaveOptionsText(path, kNewFile));
    const OptionsFileBytes read = ReadOptionsBytes(path);
    EXPECT_EQ(read.status, OptionsFileBytes::Status::Read);
    EXPECT_EQ(read.bytes, kNewFile);
    struct stat st {};
    EXPECT_EQ(::stat((folder + "/Trivo.ini").constData(), &st), 0);
    EXPECT_EQ(ChooseOptionsFile(program, "/nowhere"), path) << "the next run finds it";
    // Qt lists no name it cannot decode: the folder is read and emptied by its bytes.
    QList<QByteArray> entries;
    if (DIR* listing = ::opendir(QFile::encodeName(scratch.path()).constData())) {
        while (const dirent* entry = ::readdir(listing))
            if (entry->d_name[0] != '.') entries << entry->d_name;
        ::closedir(listing);
    }
    EXPECT_EQ(entries, QList<QByteArray>{"caff\xE8"}) << "no look-alike folder";
    ::unlink((folder + "/Trivo.ini").constData());
    ::rmdir(folder.constData());
}

// The help pages name the folder the program really uses.
TEST(OptionsFileLocation, TheHelpPagesNameTheRealPlaces) {
    const QString name = QCoreApplication::applicationName();
    const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_CONFIG_HOME");
    QCoreApplication::setApplicationName("Trivo");
    qputenv("HOME", "/home/anna");
    qunsetenv("XDG_CONFIG_HOME");
    const QString folder = UserConfigFolder().Shown();
    qputenv("XDG_CONFIG_HOME", "/srv/conf");
    const QString xdgFolder = UserConfigFolder().Shown();
    qputenv("HOME", home);
    if (xdg.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdg);
    QCoreApplication::setApplicationName(name);
    ASSERT_EQ(folder, QString("/home/anna/.config/Trivo"));
    ASSERT_EQ(xdgFolder, QString("/srv/conf/Trivo"));
    for (const char* page : {":/help/trivo-help-en.html", ":/help/trivo-help-it.html"}) {
        SCOPED_TRACE(page);
        const QString text = QString::fromUtf8(test::ReadFileBytes(page)).simplified();
        EXPECT_TRUE(text.contains("~/.config/Trivo/Trivo.ini"));
        EXPECT_TRUE(text.contains("$XDG_CONFIG_HOME/Trivo/Trivo.ini"));
    }
}

}  // namespace
}  // namespace trivo
