// SPDX-License-Identifier: GPL-3.0-or-later
// The sound lookup in a scratch copy of the installed layout: <prefix>/<bindir> holds the
// program, <prefix>/<datadir>/trivo the sounds, as this build installs them; and what makes a
// copy an installed one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ostream>

#include "platform/InstallLayout.h"
#include "platform/SoundLookup.h"

// Paths print as text in a failure's message.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace trivo {
namespace {

class InstalledLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        for (const QString& folder : {work_, program_, data_}) ASSERT_TRUE(QDir().mkpath(folder));
    }
    static void Put(const QString& folder, const char* name) {
        QFile file(QDir(folder).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    static QString In(const QString& folder, const char* name) {
        return QFileInfo(QDir(folder), QLatin1String(name)).absoluteFilePath();
    }

    QTemporaryDir root_;
    const QString work_ = root_.filePath(QStringLiteral("elsewhere"));
    const QString program_ = root_.filePath(QStringLiteral("prefix/" TRIVO_INSTALL_BINDIR));
    const QString data_ = root_.filePath(QStringLiteral("prefix/" TRIVO_INSTALL_SOUNDDIR));
};

TEST_F(InstalledLayout, AnInstalledCopyPlaysOnlyItsOwnSounds) {
    Put(data_, "T_Carta.wav");
    Put(data_, "F_Trivo.wav");
    Put(data_, "all.wav");
    Put(program_, "all.wav");
    Put(work_, "all.wav");
    Put(program_, "beside.wav");
    Put(work_, "work.wav");
    Put(root_.path(), "outside.wav");

    const struct {
        const char* file;
        QString expected;
    } cases[] = {
        {"T_Carta.wav", In(data_, "T_Carta.wav")},
        {"F_Trivo.wav", In(data_, "F_Trivo.wav")},
        {"all.wav", In(data_, "all.wav")},  // not the working folder's, not the one beside it
        {"beside.wav", QString()},
        {"work.wav", QString()},
        {"../../outside.wav", QString()},  // only the name counts, never a folder part
        {"nowhere.wav", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(LocateSoundFile(QString::fromLatin1(c.file), work_, program_), c.expected);
    }
}

// The same prefix with a program folder of another name is an unpacked copy: the working
// folder first, then beside the program, then the data folder.
TEST_F(InstalledLayout, AnUnpackedCopyLooksInTheWorkingFolderFirst) {
    const QString unpacked = root_.filePath(QStringLiteral("prefix/portable"));
    ASSERT_TRUE(QDir().mkpath(unpacked));
    ASSERT_EQ(InstalledDataFolder(unpacked), InstalledDataFolder(program_));
    Put(data_, "all.wav");
    Put(unpacked, "all.wav");
    Put(work_, "all.wav");
    Put(data_, "beside.wav");
    Put(unpacked, "beside.wav");
    QDir(unpacked).mkdir(QStringLiteral("folder.wav"));  // a folder of that name is no sound
    Put(data_, "folder.wav");
    Put(data_, "data.wav");

    const struct {
        const char* file;
        QString expected;
    } cases[] = {
        {"all.wav", In(work_, "all.wav")},
        {"beside.wav", In(unpacked, "beside.wav")},
        {"folder.wav", In(data_, "folder.wav")},
        {"data.wav", In(data_, "data.wav")},
        {"nowhere.wav", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(LocateSoundFile(QString::fromLatin1(c.file), work_, unpacked), c.expected);
    }
}

TEST_F(InstalledLayout, AnInstalledCopyIsAProgramFolderWithItsDataFolderBeside) {
    const QString games = root_.filePath(QStringLiteral("prefix/games"));
    const QString bin = root_.filePath(QStringLiteral("prefix/bin"));
    const QString build = root_.filePath(QStringLiteral("prefix/build"));
    const QString bare = root_.filePath(QStringLiteral("bare/bin"));
    for (const QString& folder : {games, bin, build, bare}) ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString programDir;
        bool installed;
    } cases[] = {
        {program_, true},      {program_ + QStringLiteral("/"), true}, {games, true}, {bin, true},
        {build, false},         // a build folder of that name beside a share folder
        {bare, false},          // a bin folder with no data folder beside it
        {root_.path(), false},  // the folder above the prefix
        {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programDir.toStdString());
        EXPECT_EQ(IsInstalledCopy(c.programDir), c.installed);
    }
    // The data folder is a folder: a file of that name makes no installation.
    ASSERT_TRUE(QDir(data_).removeRecursively());
    Put(QFileInfo(data_).absolutePath(), "trivo");
    EXPECT_FALSE(IsInstalledCopy(program_));
}

TEST_F(InstalledLayout, TheDataFolderIsFoundOnlyFromTheProgramsFolder) {
    Put(data_, "T_Carta.wav");
    // Another program folder, or none: the installed sounds are not theirs.
    EXPECT_TRUE(LocateSoundFile("T_Carta.wav", work_, root_.path()).IsEmpty());
    EXPECT_TRUE(LocateSoundFile("T_Carta.wav", work_, QString()).IsEmpty());
    // A program folder written with a trailing separator or a detour is the same folder.
    EXPECT_EQ(LocateSoundFile("T_Carta.wav", work_, program_ + QStringLiteral("/")),
              In(data_, "T_Carta.wav"));
    EXPECT_EQ(LocateSoundFile("T_Carta.wav", QString(),
                              program_ + QStringLiteral("/../") + QFileInfo(program_).fileName()),
              In(data_, "T_Carta.wav"));
}

}  // namespace
}  // namespace trivo

namespace trivo {
namespace {

// A folder whose name is not UTF-8 (Latin-1 "gioco-è"): found by its bytes, as working folder
// and as program folder, and the path given back is the one on the disk.
TEST(SoundLookupBytes, AFolderNameThatIsNotUtf8StillHoldsTheSounds) {
    QTemporaryDir root;
    const QByteArray folder = QFile::encodeName(root.path()) + "/gioco-\xE8";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray file = folder + "/T_Carta.wav";
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const NativePath at = NativePath::FromBytes(folder);
    EXPECT_EQ(LocateSoundFile("T_Carta.wav", at, NativePath()).Bytes(), file);
    EXPECT_EQ(LocateSoundFile("T_Carta.wav", NativePath(), at).Bytes(), file);
    EXPECT_TRUE(LocateSoundFile("F_Trivo.wav", at, at).IsEmpty());
}

}  // namespace
}  // namespace trivo
