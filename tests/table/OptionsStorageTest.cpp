// SPDX-License-Identifier: GPL-3.0-or-later
// The options file on disk: where it lives, what reading applies, what writing keeps safe.
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "table/OptionsStorage.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ShellFixture.h"

namespace trivo {

using test::ShellFixture;

namespace {

// A failed write is recorded as a test failure, but the return leaves just this helper; the
// calling test runs on.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QVERIFY2(test::WriteFileBytes(path, bytes), qPrintable(path));
}

// The check marks of points, language and sound, and the flag, as one readable string.
QString Marks(const MainMenu& m) {
    // A bool goes in as 0 or 1. With the defaults the result is "11:1 16:0 21:0 en:0 it:1 snd:1
    // save:0 flag:12"; flag image 12 goes with Italian and 11 with English. One comparison then
    // shows every mark at once.
    return QStringLiteral("11:%1 16:%2 21:%3 en:%4 it:%5 snd:%6 save:%7 flag:%8")
        .arg(m.N11Points1->isChecked())
        .arg(m.N16Points1->isChecked())
        .arg(m.N21Points1->isChecked())
        .arg(m.English1->isChecked())
        .arg(m.Italiano1->isChecked())
        .arg(m.Soundeffects->isChecked())
        .arg(m.SaveOptions->isChecked())
        .arg(m.FlagImage());
}

// A folder the program may not write into.
struct ReadOnlyFolder {
    // The execute right stays, so files already in the folder can still be reached by name; what
    // goes is the right to create, rename or remove entries.
    explicit ReadOnlyFolder(const QString& path) : path_(path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    }
    // The write right comes back before the temporary folder is deleted, since its entries could
    // not be removed otherwise. An object of this type must therefore be destroyed before the
    // QTemporaryDir it works in.
    ~ReadOnlyFolder() {
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path_;
};

}  // namespace

class OptionsStorageTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this before every test function and every data row, so each starts in an empty
    // folder. Assigning a new folder deletes the one before. path_ is just a name here: no file
    // exists until a test makes one.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        path_ = dir_->filePath("Trivo.ini");
    }

    void withoutFileEverythingKeepsItsDefault() {
        ShellFixture f;
        // The pictures start on another set, so ShowsStyle(0) below holds only if reading puts the
        // default set up even when there is no file.
        f.pictures.SelectPictureSet(2);
        QCOMPARE(ReadOptionsFile(f.Targets(), path_), OptionsFileOutcome::NoFile);
        QVERIFY(f.ShowsStyle(0));
        QCOMPARE(f.state.PointsToWin, 11);
        QCOMPARE(f.state.Language, 1);
        QCOMPARE(f.colours.background, 32768);
        QCOMPARE(f.colours.table, 6408232);
        QCOMPARE(Marks(*f.menu), QString("11:1 16:0 21:0 en:0 it:1 snd:1 save:0 flag:12"));
        QVERIFY(f.messages.isEmpty());
        // Not ticked: nothing is written.
        QCOMPARE(WriteOptionsFile(f.Targets(), path_), OptionsFileOutcome::NotChecked);
        QVERIFY(!QFile::exists(path_));
    }

    // No file is read first: the values written are those a fresh fixture holds, so this fixes the
    // defaults and their order in the file.
    void tickedRunThatChangedNothingWritesTheDefaults() {
        ShellFixture f;
        f.menu->SaveOptions->setChecked(true);
        QCOMPARE(WriteOptionsFile(f.Targets(), path_), OptionsFileOutcome::Written);
        QCOMPARE(test::ReadFileBytes(path_),
                 QByteArray("0\r\n32768\r\n6408232\r\n11\r\n1\r\n1\r\nPlayer\r\nComputer\r\n"));
    }

    void notTickedLeavesTheOldFileAlone() {
        WriteAll(path_, "1\r\n2\r\n3\r\n16\r\n2\r\n0\r\nA\r\nB\r\n");
        ShellFixture f;
        // A value unlike the file's 16, so a save made without the tick would show in the bytes.
        f.state.PointsToWin = 21;
        QCOMPARE(WriteOptionsFile(f.Targets(), path_), OptionsFileOutcome::NotChecked);
        QCOMPARE(test::ReadFileBytes(path_),
                 QByteArray("1\r\n2\r\n3\r\n16\r\n2\r\n0\r\nA\r\nB\r\n"));
    }

    void oneRunWritesAndTheNextRestoresEverything() {
        {
            ShellFixture f;
            // Every value set here differs from its default, so one that is not saved or not
            // restored cannot pass unnoticed.
            f.state.DeckStyle = 1;
            // The file holds colours as decimal numbers: 0x102030 goes out as 1056816 and must
            // come back the same.
            f.colours.background = 0x102030;
            f.colours.table = 0x405060;
            f.state.PointsToWin = 16;
            f.state.Language = 2;
            f.menu->Soundeffects->setChecked(false);
            f.state.PlayerName = "Nicol\xC3\xB2";
            f.state.ComputerName = "Hal";
            f.menu->SaveOptions->setChecked(true);
            QCOMPARE(WriteOptionsFile(f.Targets(), path_), OptionsFileOutcome::Written);
        }
        // A new fixture stands for the next start of the game. The first is gone by now, so the
        // file is all that links the two.
        ShellFixture next;
        QCOMPARE(ReadOptionsFile(next.Targets(), path_), OptionsFileOutcome::Read);
        QCOMPARE(next.state.DeckStyle, 1);
        QVERIFY(next.ShowsStyle(1));
        QCOMPARE(next.colours.background, 0x102030);
        QCOMPARE(next.colours.table, 0x405060);
        QCOMPARE(next.state.PointsToWin, 16);
        QCOMPARE(next.state.Language, 2);
        // The run above cleared just the menu's check mark; the stored flag must reach the sound
        // object here as well as the menu.
        QVERIFY(!next.sound.SoundOn());
        QCOMPARE(next.state.PlayerName, std::string("Nicol\xC3\xB2"));
        QCOMPARE(next.colours.playerLabel, QString::fromUtf8("Nicolò"));
        QCOMPARE(next.colours.computerLabel, QString("Hal"));
        // The save check mark is never stored: it starts cleared again.
        QCOMPARE(Marks(*next.menu), QString("11:0 16:1 21:0 en:1 it:0 snd:0 save:0 flag:11"));
        QVERIFY(next.messages.isEmpty());
    }

    // Each row gives the file's bytes and what must follow from them: the outcome, the values in
    // effect, the two names, and the menu's marks. The outcome travels as an int, which Qt Test
    // can store and print without further set-up.
    void readingCases_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("values");  // deck back table points language sound
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("marks");
        using O = OptionsFileOutcome;
        // The flag is not simply "anything but zero": 1 turns the sound on, 2 turns it off.
        QTest::newRow("sound flag 2 is off")
            << QByteArray("0\r\n32768\r\n6408232\r\n16\r\n1\r\n2\r\nPlayer\r\nComputer\r\n")
            << int(O::Read) << "0 32768 6408232 16 1 0"
            << "Player/Computer"
            << "11:0 16:1 21:0 en:0 it:1 snd:0 save:0 flag:12";
        // A number that parses but is out of range is no damage: 7 becomes style 0, the outcome
        // stays Read, and the lines after it count as usual.
        QTest::newRow("deck style outside the three")
            << QByteArray("7\r\n1\r\n2\r\n11\r\n1\r\n1\r\nP\r\nC\r\n") << int(O::Read)
            << "0 1 2 11 1 1"
            << "P/C"
            << "11:1 16:0 21:0 en:0 it:1 snd:1 save:0 flag:12";
        // 0 is taken as English and becomes 2 in the state, the value English has when the game
        // saves.
        QTest::newRow("language 0 is English")
            << QByteArray("2\r\n1\r\n2\r\n11\r\n0\r\n1\r\nP\r\nC\r\n") << int(O::Read)
            << "2 1 2 11 2 1"
            << "P/C"
            << "11:1 16:0 21:0 en:1 it:0 snd:1 save:0 flag:11";
        // 5 is none of the three choices; it becomes 21 and not the default 11.
        QTest::newRow("points 5 play to 21")
            << QByteArray("0\r\n1\r\n2\r\n5\r\n1\r\n1\r\nP\r\nC\r\n") << int(O::Read)
            << "0 1 2 21 1 1"
            << "P/C"
            << "11:0 16:0 21:1 en:0 it:1 snd:1 save:0 flag:12";
        // -5 lies below the range and 16777216, which is 2 to the 24th, is one past its end at
        // 16777215. Each colour falls back to its own default, 32768 and 6408232, and the file
        // still counts as read.
        QTest::newRow("colour outside the 24 bits")
            << QByteArray("0\r\n-5\r\n16777216\r\n11\r\n1\r\n1\r\nP\r\nC\r\n") << int(O::Read)
            << "0 32768 6408232 11 1 1"
            << "P/C"
            << "11:1 16:0 21:0 en:0 it:1 snd:1 save:0 flag:12";
        // All 12 letters must reach both the state and the label: reading does not shorten the
        // name.
        QTest::newRow("long name kept")
            << QByteArray("0\r\n1\r\n2\r\n11\r\n1\r\n1\r\nMassimiliano\r\nC\r\n") << int(O::Read)
            << "0 1 2 11 1 1"
            << "Massimiliano/C"
            << "11:1 16:0 21:0 en:0 it:1 snd:1 save:0 flag:12";
        // An empty file or one cut short is damaged: " Errore ", and every value it lacks
        // keeps its default (never a black table, 21 points and empty names).
        QTest::newRow("empty file") << QByteArray() << int(O::Bad) << "0 32768 6408232 11 1 1"
                                    << "Player/Computer"
                                    << "11:1 16:0 21:0 en:0 it:1 snd:1 save:0 flag:12";
        // The three whole lines count although the file is damaged; the points keep the default 11
        // because their line is missing.
        QTest::newRow("cut after line 3")
            << QByteArray("2\r\n255\r\n0\r\n") << int(O::Bad) << "2 255 0 11 1 1"
            << "Player/Computer"
            << "11:1 16:0 21:0 en:0 it:1 snd:1 save:0 flag:12";
        // The last line has no line end, yet "An" is taken as the name. The computer's name is
        // missing, which makes the file damaged.
        QTest::newRow("cut inside the player's name")
            << QByteArray("1\r\n2\r\n3\r\n16\r\n2\r\n0\r\nAn") << int(O::Bad) << "1 2 3 16 2 0"
            << "An/Computer"
            << "11:0 16:1 21:0 en:1 it:0 snd:0 save:0 flag:11";
        // The mark has to be skipped, or the first line would not be a number. The literal is
        // split after \xBF because a hex escape takes in every hex digit that follows, and the 1
        // would become part of it.
        QTest::newRow("byte-order mark") << QByteArray(
                                                "\xEF\xBB\xBF"
                                                "1\r\n2\r\n3\r\n16\r\n2\r\n0\r\nAnna\r\nHal\r\n")
                                         << int(O::Read) << "1 2 3 16 2 0"
                                         << "Anna/Hal"
                                         << "11:0 16:1 21:0 en:1 it:0 snd:0 save:0 flag:11";
        // CR CR LF counts as one line end. Taken as two, it would put an empty line after each
        // value and shift all the rest.
        QTest::newRow("CR CR LF line ends")
            << QByteArray("1\r\r\n2\r\r\n3\r\r\n16\r\r\n2\r\r\n0\r\r\nAnna\r\r\nHal\r\r\n")
            << int(O::Read) << "1 2 3 16 2 0"
            << "Anna/Hal"
            << "11:0 16:1 21:0 en:1 it:0 snd:0 save:0 flag:11";
        // The pair counts as one line end in this order too, so no CR is left at the front of the
        // next number or name.
        QTest::newRow("LF CR line ends")
            << QByteArray("1\n\r2\n\r3\n\r16\n\r2\n\r0\n\rAnna\n\rHal\n\r") << int(O::Read)
            << "1 2 3 16 2 0"
            << "Anna/Hal"
            << "11:0 16:1 21:0 en:1 it:0 snd:0 save:0 flag:11";
        // A bad number: " Errore ", the values before it stay in effect and show.
        QTest::newRow("bad table colour")
            << QByteArray("2\r\n255\r\nverde\r\n16\r\n2\r\n0\r\nP\r\nC\r\n") << int(O::Bad)
            << "2 255 6408232 11 1 1"
            << "Player/Computer"
            << "11:1 16:0 21:0 en:0 it:1 snd:1 save:0 flag:12";
        // Reading stops at "yes": the five values before it hold, the sound keeps its default 1,
        // and the names P and C after it are not taken.
        QTest::newRow("bad sound flag")
            << QByteArray("1\r\n255\r\n0\r\n16\r\n2\r\nyes\r\nP\r\nC\r\n") << int(O::Bad)
            << "1 255 0 16 2 1"
            << "Player/Computer"
            << "11:0 16:1 21:0 en:1 it:0 snd:1 save:0 flag:11";
        // With the very first line bad, nothing is applied and everything keeps its default.
        QTest::newRow("bad first line")
            << QByteArray("Napoletane\r\n") << int(O::Bad) << "0 32768 6408232 11 1 1"
            << "Player/Computer"
            << "11:1 16:0 21:0 en:0 it:1 snd:1 save:0 flag:12";
    }
    void readingCases() {
        QFETCH(QByteArray, file);
        QFETCH(int, outcome);
        QFETCH(QString, values);
        QFETCH(QString, names);
        QFETCH(QString, marks);
        WriteAll(path_, file);
        ShellFixture f;
        QCOMPARE(int(ReadOptionsFile(f.Targets(), path_)), outcome);
        const MatchState& s = f.state;
        // The values are joined in the order of the file's first six lines, so a failure prints
        // them all beside the expected ones. The sound comes from the sound object, as 0 or 1.
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(s.DeckStyle)
                     .arg(f.colours.background)
                     .arg(f.colours.table)
                     .arg(s.PointsToWin)
                     .arg(s.Language)
                     .arg(f.sound.SoundOn()),
                 values);
        QCOMPARE(QString::fromStdString(s.PlayerName + "/" + s.ComputerName), names);
        // The state and the labels on the table are compared with the same text: a name that is
        // read but not shown fails here.
        QCOMPARE(f.colours.playerLabel + "/" + f.colours.computerLabel, names);
        QCOMPARE(Marks(*f.menu), marks);
        // The cards shown must match the style the state ended up with, also when that is a
        // fallback such as 0 for 7.
        QVERIFY(f.ShowsStyle(s.DeckStyle));
        QCOMPARE(f.messages,
                 outcome == int(OptionsFileOutcome::Bad) ? QStringList{" Errore "} : QStringList{});
    }

    void unreadableFileIsAnError() {
        WriteAll(path_, "2\r\n");
        QFile::setPermissions(path_, QFileDevice::Permissions());
        ShellFixture f;
        QCOMPARE(ReadOptionsFile(f.Targets(), path_), OptionsFileOutcome::Bad);
        QCOMPARE(f.messages, QStringList{" Errore "});
        // The file's first line says 2, so a style of 0 shows that nothing was taken from it.
        QCOMPARE(f.state.DeckStyle, 0);
    }

    void fileLivesBesideTheProgramWhenItCan() {
        QTemporaryDir config;
        const QString programDir = dir_->path();
        // Neither folder holds an options file yet, so whether the program's folder can be written
        // decides: it wins while it can, and the configuration folder takes over once it cannot.
        QCOMPARE(ChooseOptionsFile(programDir, config.path()), NativePath(path_));

        ReadOnlyFolder readOnly(programDir);
        QCOMPARE(ChooseOptionsFile(programDir, config.path()),
                 NativePath(config.filePath("Trivo.ini")));
    }

    void readOnlyFolderHoldingTheFileKeepsIt() {
        QTemporaryDir config;
        WriteAll(path_, "1\r\n2\r\n3\r\n16\r\n2\r\n0\r\nA\r\nB\r\n");
        // The file has to be written first; after this line the folder takes no new entries. The
        // object lasts to the end of the test, so the save below meets the read-only folder too.
        ReadOnlyFolder readOnly(dir_->path());
        // The portable copy's file is the one read and written.
        QCOMPARE(ChooseOptionsFile(dir_->path(), config.path()), NativePath(path_));

        ShellFixture f;
        QCOMPARE(ReadOptionsFile(f.Targets(), path_), OptionsFileOutcome::Read);
        // Unlike the file's 16, so a save that got through would change the bytes compared below.
        f.state.PointsToWin = 21;
        f.menu->SaveOptions->setChecked(true);
        QCOMPARE(WriteOptionsFile(f.Targets(), path_), OptionsFileOutcome::WriteFailed);
        QCOMPARE(test::ReadFileBytes(path_),
                 QByteArray("1\r\n2\r\n3\r\n16\r\n2\r\n0\r\nA\r\nB\r\n"));
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"Trivo.ini"});
        // English (the file's language 2): what failed, where, and why.
        QCOMPARE(f.messages.size(), 1);
        const QString message = f.messages.first();
        QVERIFY2(message.startsWith("The options could not be saved to the file " + path_),
                 qPrintable(message));
        QVERIFY2(message.contains("Reason: "), qPrintable(message));
        QVERIFY2(message.section("Reason: ", 1).size() > 1, qPrintable(message));
    }

    void failedSaveSpeaksItalianWhenTheGameDoes() {
        QTemporaryDir parent;
        // A folder inside the temporary one is made read-only, so the temporary folder itself
        // stays writable. readOnly is declared after parent and so is undone before parent deletes
        // everything.
        const QString folder = parent.filePath("sola-lettura");
        QVERIFY(QDir().mkpath(folder));
        ReadOnlyFolder readOnly(folder);
        // The language is left at its default, 1, and that is what makes the message Italian.
        ShellFixture f;
        f.menu->SaveOptions->setChecked(true);
        const QString path = QDir(folder).filePath("Trivo.ini");
        QCOMPARE(WriteOptionsFile(f.Targets(), path), OptionsFileOutcome::WriteFailed);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(f.messages.size(), 1);
        // The whole message in Italian, the reason too.
        QCOMPARE(f.messages.first(),
                 QString::fromUtf8("Non è stato possibile salvare le opzioni nel file ") + path +
                     QString::fromUtf8(".\nMotivo: non si hanno i permessi per scrivere in "
                                       "quella cartella.\nLe opzioni salvate in precedenza "
                                       "restano valide."));
    }

    // A name an older program wrote as 8-bit text shows with its accent and goes back to the
    // file as the bytes it came with; a name the player changed goes as UTF-8.
    void eightBitNameShownDecodedAndWrittenBackAsItCame() {
        // F2 and E9 are ò and é in Latin-1. Followed by a CR, neither is valid UTF-8, which is how
        // such a name can be told from a UTF-8 one.
        const QByteArray file = "0\r\n1\r\n2\r\n11\r\n1\r\n1\r\nNicol\xF2\r\nCaf\xE9\r\n";
        WriteAll(path_, file);
        {
            ShellFixture f;
            QCOMPARE(ReadOptionsFile(f.Targets(), path_), OptionsFileOutcome::Read);
            QCOMPARE(f.colours.playerLabel, QString::fromUtf8("Nicolò"));
            QCOMPARE(f.colours.computerLabel, QString::fromUtf8("Café"));
            // The state holds the name as UTF-8, C3 B2 for the ò. Writing the state out as it
            // stands would change the file, so the save has to go back to the bytes that were
            // read.
            QCOMPARE(f.state.PlayerName, std::string("Nicol\xC3\xB2"));
            f.menu->SaveOptions->setChecked(true);
            QCOMPARE(WriteOptionsFile(f.Targets(), path_), OptionsFileOutcome::Written);
            QCOMPARE(test::ReadFileBytes(path_), file);
        }
        ShellFixture f;
        QCOMPARE(ReadOptionsFile(f.Targets(), path_), OptionsFileOutcome::Read);
        f.state.PlayerName = "Nicol\xC3\xA0";  // "Nicolà", typed in the name dialog
        f.menu->SaveOptions->setChecked(true);
        QCOMPARE(WriteOptionsFile(f.Targets(), path_), OptionsFileOutcome::Written);
        // The choice is made for each name by itself: the changed one is written as UTF-8, while
        // the computer's name keeps its single byte E9.
        QCOMPARE(test::ReadFileBytes(path_),
                 QByteArray("0\r\n1\r\n2\r\n11\r\n1\r\n1\r\nNicol\xC3\xA0\r\nCaf\xE9\r\n"));
    }

    // A very long first name costs only itself: the second name is still read, and the next
    // save writes it.
    void hugeFirstNameKeepsTheSecond() {
        // The first name is 100 * 1024 = 102400 bytes long, well past what reading keeps of a
        // line.
        WriteAll(path_,
                 "0\r\n1\r\n2\r\n11\r\n1\r\n1\r\n" + QByteArray(100 * 1024, 'n') + "\r\nHal\r\n");
        ShellFixture f;
        QCOMPARE(ReadOptionsFile(f.Targets(), path_), OptionsFileOutcome::Read);
        QCOMPARE(f.colours.computerLabel, QString("Hal"));
        // The name is cut to the limit, and the rest of its line is skipped and not taken for the
        // second name. The file still counts as read.
        QCOMPARE(f.state.PlayerName.size(), kMaxLineBytes);
        f.menu->SaveOptions->setChecked(true);
        QCOMPARE(WriteOptionsFile(f.Targets(), path_), OptionsFileOutcome::Written);
        QVERIFY(test::ReadFileBytes(path_).endsWith("\r\nHal\r\n"));
    }

    // A FIFO of that name: " Errore " at once, not a start-up that waits for a writer; the
    // save then fails with a message and the FIFO stays.
    void fifoIsAnUnreadableFile() {
        // Opening a FIFO for reading normally blocks until someone opens it for writing, and
        // nobody does here: a plain open would hang the test.
        QVERIFY(::mkfifo(QFile::encodeName(path_).constData(), 0644) == 0);
        ShellFixture f;
        QCOMPARE(ReadOptionsFile(f.Targets(), path_), OptionsFileOutcome::Bad);
        QCOMPARE(f.messages, QStringList{" Errore "});
        f.menu->SaveOptions->setChecked(true);
        QCOMPARE(WriteOptionsFile(f.Targets(), path_), OptionsFileOutcome::WriteFailed);
        // Reading has already added " Errore ", so the save's message is the last one. The
        // language was not changed, hence the Italian text.
        QVERIFY2(f.messages.last().contains("Motivo: con quel nome"),
                 qPrintable(f.messages.last()));
        // Neither a link nor an ordinary file: the save has put nothing in the FIFO's place.
        QVERIFY(QFileInfo(path_).isSymLink() == false && !QFileInfo(path_).isFile());
    }

    // A file its owner cannot read gives " Errore "; saving over it makes an ordinary file,
    // so the next run reads it.
    // Nothing of a file the game cannot read could be kept: it stays, and the player hears why.
    void aWriteOnlyFileIsNeverReplaced() {
        // Mode bits do not keep root from reading, so the case cannot be set up for root.
        if (::geteuid() == 0) QSKIP("root reads any file");
        WriteAll(path_, "2\r\n");
        QFile::setPermissions(path_, QFileDevice::WriteOwner);
        ShellFixture f;
        QCOMPARE(ReadOptionsFile(f.Targets(), path_), OptionsFileOutcome::Bad);
        f.state.PointsToWin = 16;
        // Set by hand because nothing could be read from the file; the reason is looked for in
        // English below.
        f.state.Language = 2;
        f.menu->SaveOptions->setChecked(true);
        QCOMPARE(WriteOptionsFile(f.Targets(), path_), OptionsFileOutcome::WriteFailed);
        QVERIFY(f.messages.last().contains("the file there cannot be read, so it is not replaced"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path_).constData(), &st), 0);
        // The mask drops the file type and leaves the permission bits. 0200 is write for the owner
        // alone, as set above, so the file was not swapped for one with ordinary rights.
        QCOMPARE(st.st_mode & 07777, mode_t(0200));
        // The test itself cannot read the file until the read right is back, so the mode is
        // checked before this and the bytes after.
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(test::ReadFileBytes(path_), QByteArray("2\r\n"));
    }

    // The user's copy is found although the program's folder is writable.
    void userCopyFoundBesideAWritableProgramFolder() {
        QTemporaryDir config;
        WriteAll(config.filePath("Trivo.ini"), "1\r\n2\r\n3\r\n16\r\n2\r\n0\r\nA\r\nB\r\n");
        const NativePath path = ChooseOptionsFile(dir_->path(), config.path());
        // The program's folder is writable but holds no options file. One that exists in the
        // configuration folder comes before the place where a new one could be made.
        QCOMPARE(path, config.filePath("Trivo.ini"));
        ShellFixture f;
        QCOMPARE(ReadOptionsFile(f.Targets(), path), OptionsFileOutcome::Read);
        QCOMPARE(f.state.PointsToWin, 16);
    }

    void configFolderIsMadeOnFirstSave() {
        ShellFixture f;
        f.menu->SaveOptions->setChecked(true);
        // Neither config nor config/Trivo exists yet, so the save has to make both levels before
        // it can write the file.
        const QString path = dir_->filePath("config/Trivo/Trivo.ini");
        QCOMPARE(WriteOptionsFile(f.Targets(), path), OptionsFileOutcome::Written);
        QVERIFY(test::ReadFileBytes(path).startsWith("0\r\n32768\r\n"));
    }

  private:
    // A pointer, because init needs a new folder for each test and a QTemporaryDir cannot be
    // assigned. The last folder is deleted together with the test object.
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

}  // namespace trivo

QTEST_MAIN(trivo::OptionsStorageTest)
#include "OptionsStorageTest.moc"
