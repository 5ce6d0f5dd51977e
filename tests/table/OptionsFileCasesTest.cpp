// SPDX-License-Identifier: GPL-3.0-or-later
// The options file's hard cases, one row each, on real files in a scratch folder: a run reads
// the file, the player changes the points to win and ticks "Save options on exit", and the run
// saves. ctest runs the table twice: as it is started (root on the build machine), and as an
// ordinary user; the rows that need root skip without it.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "table/OptionsStorage.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ShellFixture.h"

namespace trivo {

using test::ShellFixture;

namespace {

// The ordinary user the root-only rows hand files to.
constexpr uid_t kOtherUser = 65534;

// Eight values, one to a line: deck style, background colour, table colour, points to win,
// language, sound flag, player's name, computer's name. The fourth is 16, which the run sets
// before it saves; the other seven are the defaults.
const QByteArray kDefaultsAt16 = "0\r\n32768\r\n6408232\r\n16\r\n1\r\n1\r\nPlayer\r\nComputer\r\n";
// The points are the default 11 and the other seven values are not defaults, so a value lost in
// reading shows up in the saved bytes.
const QByteArray kAnnasFile = "1\r\n2\r\n3\r\n11\r\n2\r\n0\r\nAnna\r\nHal\r\n";
const QByteArray kAnnasFileAt16 = "1\r\n2\r\n3\r\n16\r\n2\r\n0\r\nAnna\r\nHal\r\n";

// QVERIFY2 returns from this helper and not from its caller: after a failed write the scene goes
// on being made, and fileCases stops once make has returned.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QVERIFY2(test::WriteFileBytes(path, bytes), qPrintable(path));
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// lstat looks at the name itself and does not follow a link, so a link and its target can be
// checked apart. The zeroed struct makes a name that is not there count as no link.
struct stat LinkStat(const QString& path) {
    struct stat st {};
    ::lstat(Native(path).constData(), &st);
    return st;
}

bool IsLink(const QString& path) { return S_ISLNK(LinkStat(path).st_mode); }

// lchown changes the owner of the link itself when the path is one; chown would follow it and hand
// over the target. It needs root.
void GiveToOtherUser(const QString& path) {
    QCOMPARE(::lchown(Native(path).constData(), kOtherUser, kOtherUser), 0);
}

// A process id that no process has any more.
pid_t DeadProcess() {
    // The child leaves by _exit, so it runs no exit handlers and flushes no buffers copied from
    // the test. Until waitpid collects it, the ended child would still hold its number.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// One scene: the folder, what lies in it, and what the run must leave there.
struct Scene {
    QString dir;
    QString path;  // dir/Trivo.ini
    QString At(const char* name) const { return QDir(dir).filePath(name); }
};

// A row is run in the order of its members: make builds the folder, read is what reading must
// return, write is what saving must return, and check looks at what is left.
struct FileCase {
    const char* name;
    // Set for the rows whose make calls GiveToOtherUser.
    bool rootOnly;
    std::function<void(Scene&)> make;
    OptionsFileOutcome read;
    OptionsFileOutcome write;
    // What the failed save's message names after the path; empty when the save succeeds.
    const char* reason;
    // It gets the fixture as well, for rows that also look at what the table shows.
    std::function<void(const Scene&, const ShellFixture&)> check;
};

// The old bytes kept beside the file, and the file itself now.
void ExpectBackup(const Scene& s, const QByteArray& old, const QByteArray& now) {
    QCOMPARE(test::ReadFileBytes(s.At("Trivo.ini.bak")), old);
    QCOMPARE(test::ReadFileBytes(s.path), now);
}

void ExpectNoBackup(const Scene& s, const QByteArray& now) {
    QVERIFY(!QFileInfo::exists(s.At("Trivo.ini.bak")));
    QCOMPARE(test::ReadFileBytes(s.path), now);
}

// The length has to be given: without it the array would end at the first zero byte, after 8 of
// the 16 bytes.
const QByteArray kGarbage = QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
// Deck style 2, background 255 and table colour 0 are whole; the points and all that follows are
// missing.
const QByteArray kCutAfterLine3 = "2\r\n255\r\n0\r\n";

// Kept for the whole run: the terminal row's master side.
int gTerminalMaster = -1;

// Each row gets a folder of its own, so rows may reuse names such as mine.ini and do not depend on
// their order.
const FileCase kCases[] = {
    {"garbage", false, [](Scene& s) { WriteAll(s.path, kGarbage); }, OptionsFileOutcome::Bad,
     OptionsFileOutcome::Written, "",
     [](const Scene& s, const ShellFixture&) { ExpectBackup(s, kGarbage, kDefaultsAt16); }},
    {"0-byte file", false, [](Scene& s) { WriteAll(s.path, ""); }, OptionsFileOutcome::Bad,
     OptionsFileOutcome::Written, "",
     [](const Scene& s, const ShellFixture& f) {
         // Values the file lacks keep their defaults; they do not turn into colour 0 or an empty
         // name.
         QCOMPARE(f.colours.background, kDefaultBackgroundColour);
         QCOMPARE(f.colours.playerLabel, QString("Player"));
         ExpectBackup(s, "", kDefaultsAt16);
     }},
    {"cut after line 3", false, [](Scene& s) { WriteAll(s.path, kCutAfterLine3); },
     OptionsFileOutcome::Bad, OptionsFileOutcome::Written, "",
     [](const Scene& s, const ShellFixture&) {
         // The saved file mixes three sources: 2, 255 and 0 from the damaged file, 16 from the
         // player's change, and the last four lines from the defaults.
         ExpectBackup(s, kCutAfterLine3, "2\r\n255\r\n0\r\n16\r\n1\r\n1\r\nPlayer\r\nComputer\r\n");
     }},
    {"byte-order mark", false, [](Scene& s) { WriteAll(s.path, "\xEF\xBB\xBF" + kAnnasFile); },
     OptionsFileOutcome::Read, OptionsFileOutcome::Written, "",
     [](const Scene& s, const ShellFixture&) { ExpectNoBackup(s, kAnnasFileAt16); }},
    {"CR CR LF line ends", false,
     [](Scene& s) { WriteAll(s.path, QByteArray(kAnnasFile).replace("\r\n", "\r\r\n")); },
     OptionsFileOutcome::Read, OptionsFileOutcome::Written, "",
     [](const Scene& s, const ShellFixture& f) {
         // The extra CR must not stick to the name, and the save writes plain CR LF again.
         QCOMPARE(f.colours.computerLabel, QString("Hal"));
         ExpectNoBackup(s, kAnnasFileAt16);
     }},
    {"a clean file leaves an old backup alone", false,
     [](Scene& s) {
         // This file reads without damage, so the save has nothing to set aside and the bytes
         // "older" must survive.
         WriteAll(s.path, kAnnasFile);
         WriteAll(s.At("Trivo.ini.bak"), "older");
     },
     OptionsFileOutcome::Read, OptionsFileOutcome::Written, "",
     [](const Scene& s, const ShellFixture&) { ExpectBackup(s, "older", kAnnasFileAt16); }},
    {"a damaged file replaces an old backup", false,
     [](Scene& s) {
         WriteAll(s.path, kCutAfterLine3);
         WriteAll(s.At("Trivo.ini.bak"), "older");
     },
     OptionsFileOutcome::Bad, OptionsFileOutcome::Written, "",
     [](const Scene& s, const ShellFixture&) {
         // The backup holds the latest damaged bytes, so "older" is gone.
         QCOMPARE(test::ReadFileBytes(s.At("Trivo.ini.bak")), kCutAfterLine3);
     }},
    {"link to the user's own file", false,
     [](Scene& s) {
         WriteAll(s.At("mine.ini"), kAnnasFile);
         // The target is relative, so it is looked up from the link's own folder and not from the
         // test's working directory.
         QVERIFY(QFile::link("mine.ini", s.path));
     },
     OptionsFileOutcome::Read, OptionsFileOutcome::Written, "",
     [](const Scene& s, const ShellFixture&) {
         // The save has to go through the link: renaming a new file over the link's name would
         // leave an ordinary file here and the old bytes in mine.ini.
         QVERIFY(IsLink(s.path));
         QCOMPARE(test::ReadFileBytes(s.At("mine.ini")), kAnnasFileAt16);
     }},
    {"dangling link", false, [](Scene& s) { QVERIFY(QFile::link("gone.ini", s.path)); },
     OptionsFileOutcome::NoFile, OptionsFileOutcome::WriteFailed,
     "the name is a link to a file that does not exist",
     [](const Scene& s, const ShellFixture&) {
         // The failed save neither replaces the link nor creates the file it points to.
         QVERIFY(IsLink(s.path));
         QVERIFY(!QFileInfo::exists(s.At("gone.ini")));
     }},
    {"link to a terminal", false,
     [](Scene& s) {
         // O_NOCTTY keeps this terminal from becoming the test's controlling one. The master stays
         // open because the other side, which the link names, is of use just as long as it does.
         gTerminalMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
         QVERIFY(gTerminalMaster >= 0);
         QCOMPARE(::grantpt(gTerminalMaster), 0);
         // The other side cannot be opened until it is unlocked, so this comes before the link is
         // used.
         QCOMPARE(::unlockpt(gTerminalMaster), 0);
         QVERIFY(QFile::link(QString::fromLocal8Bit(::ptsname(gTerminalMaster)), s.path));
     },
     OptionsFileOutcome::Bad, OptionsFileOutcome::WriteFailed,
     "something that is not an ordinary file has that name",
     [](const Scene& s, const ShellFixture&) { QVERIFY(IsLink(s.path)); }},
    // Saves make and rename their temporary files under the folder's lock: with the lock free
    // none is in use, whatever process has the number now.
    {"temporary files of killed saves, of a dead and of a living process id", false,
     [](Scene& s) {
         WriteAll(s.path, kAnnasFile);
         // Both names follow the pattern .Trivo.ini.<process id>.0. The second uses the parent's
         // id, that of a process still running, so a clean-up that spares living ids would fail
         // this row.
         WriteAll(s.At(qPrintable(QString(".Trivo.ini.%1.0").arg(DeadProcess()))), "half");
         WriteAll(s.At(qPrintable(QString(".Trivo.ini.%1.0").arg(::getppid()))), "busy");
     },
     OptionsFileOutcome::Read, OptionsFileOutcome::Written, "",
     [](const Scene& s, const ShellFixture&) {
         // The names begin with a dot, so without QDir::Hidden leftovers would go unnoticed. The
         // exact list also rules out a backup.
         QCOMPARE(QDir(s.dir).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList{"Trivo.ini"});
     }},
    {"link to another user's file", true,
     [](Scene& s) {
         // Only the target changes hands; the link stays with the user who runs the test.
         WriteAll(s.At("theirs.ini"), kAnnasFile);
         GiveToOtherUser(s.At("theirs.ini"));
         QVERIFY(QFile::link("theirs.ini", s.path));
     },
     OptionsFileOutcome::Read, OptionsFileOutcome::WriteFailed,
     "the file, or the link to it, belongs to another user",
     [](const Scene& s, const ShellFixture&) {
         QVERIFY(IsLink(s.path));
         QCOMPARE(test::ReadFileBytes(s.At("theirs.ini")), kAnnasFile);
         // A file put in its place would belong to the running user, even with the same bytes in
         // it.
         QCOMPARE(LinkStat(s.At("theirs.ini")).st_uid, kOtherUser);
     }},
    {"another user's file", true,
     [](Scene& s) {
         WriteAll(s.path, kAnnasFile);
         GiveToOtherUser(s.path);
     },
     OptionsFileOutcome::Read, OptionsFileOutcome::WriteFailed,
     "the file, or the link to it, belongs to another user",
     [](const Scene& s, const ShellFixture&) {
         QCOMPARE(test::ReadFileBytes(s.path), kAnnasFile);
         QCOMPARE(LinkStat(s.path).st_uid, kOtherUser);
     }},
    {"link another user made to the user's own file", true,
     [](Scene& s) {
         WriteAll(s.At("mine.ini"), kAnnasFile);
         QVERIFY(QFile::link("mine.ini", s.path));
         // The reverse of the row with theirs.ini: the target stays the user's own and the link
         // alone changes hands, which is enough to refuse the save.
         GiveToOtherUser(s.path);
     },
     OptionsFileOutcome::Read, OptionsFileOutcome::WriteFailed,
     "the file, or the link to it, belongs to another user",
     [](const Scene& s, const ShellFixture&) {
         QCOMPARE(test::ReadFileBytes(s.At("mine.ini")), kAnnasFile);
     }},
};

}  // namespace

class OptionsFileCasesTest : public QObject {
    Q_OBJECT
  private slots:
    void fileCases_data() {
        QTest::addColumn<int>("row");
        // The row's number travels through the test data, so FileCase with its functions need not
        // be a type Qt's meta system knows.
        for (int i = 0; i < int(std::size(kCases)); ++i) QTest::newRow(kCases[i].name) << i;
    }
    void fileCases() {
        QFETCH(int, row);
        const FileCase& c = kCases[row];
        if (c.rootOnly && ::geteuid() != 0) QSKIP("handing a file to another user needs root");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Scene scene{dir.path(), dir.filePath("Trivo.ini")};
        c.make(scene);
        // A failed check inside make ends make alone; without this line the run would go on with a
        // half-built scene.
        if (QTest::currentTestFailed()) return;

        ShellFixture f;
        QCOMPARE(ReadOptionsFile(f.Targets(), scene.path), c.read);
        // The whole list is compared: a damaged file gives exactly one message, while a missing or
        // good one gives none.
        QCOMPARE(f.messages,
                 c.read == OptionsFileOutcome::Bad ? QStringList{" Errore "} : QStringList{});
        f.state.PointsToWin = 16;
        // A failed save writes nothing: its message may as well come in English.
        if (c.write == OptionsFileOutcome::WriteFailed) f.state.Language = 2;
        // Without the tick the save returns NotChecked and writes nothing.
        f.menu->SaveOptions->setChecked(true);
        QCOMPARE(WriteOptionsFile(f.Targets(), scene.path), c.write);
        if (c.write == OptionsFileOutcome::WriteFailed) {
            QVERIFY(!f.messages.isEmpty());
            // The last message is taken because a Bad read has already put " Errore " in the list,
            // as in the terminal row.
            QCOMPARE(f.messages.last(), "The options could not be saved to the file " + scene.path +
                                            ".\nReason: " + c.reason +
                                            ".\nThe options saved before are kept.");
        }
        c.check(scene, f);
    }
};

}  // namespace trivo

QTEST_MAIN(trivo::OptionsFileCasesTest)
#include "OptionsFileCasesTest.moc"
