// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the game save their options at the same moment, each in a process of its own:
// one turned the sound off, the other changed the player's name. Both changes reach the file,
// whichever copy's save comes first.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace trivo {

class OptionsTwoCopiesTest : public QObject {
    Q_OBJECT
  private slots:
    void bothChangesReachTheFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("Trivo.ini");
        for (int round = 0; round < 3; ++round) {
            {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("1\r\n255\r\n0\r\n16\r\n2\r\n1\r\nAnna\r\nHal\r\n");
            }
            QProcess sound, name;
            sound.start(TRIVO_SAVE_HELPER, {path, "sound-off"});
            name.start(TRIVO_SAVE_HELPER, {path, "name=Bea"});
            for (QProcess* copy : {&sound, &name}) {
                QVERIFY(copy->waitForReadyRead(20000));
                QCOMPARE(copy->readLine().trimmed(), QByteArray("ready"));
            }
            // Both saves start together; each is slow enough to overlap the other.
            sound.write("\n");
            name.write("\n");
            QVERIFY(sound.waitForBytesWritten(5000));
            QVERIFY(name.waitForBytesWritten(5000));
            for (QProcess* copy : {&sound, &name}) {
                QVERIFY(copy->waitForFinished(20000));
                QCOMPARE(copy->exitStatus(), QProcess::NormalExit);
                QCOMPARE(copy->exitCode(), 0);
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("1\r\n255\r\n0\r\n16\r\n2\r\n0\r\nBea\r\nHal\r\n"));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{"Trivo.ini"});
        }
    }
};

}  // namespace trivo

QTEST_MAIN(trivo::OptionsTwoCopiesTest)
#include "OptionsTwoCopiesTest.moc"
