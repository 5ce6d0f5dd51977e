// The sound lookup in a scratch copy of the installed layout: <prefix>/<bindir> holds the
// program, <prefix>/<datadir>/trivo the sounds, as this build installs them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ostream>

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

TEST_F(InstalledLayout, WorkingFolderThenBesideTheProgramThenTheDataFolder) {
    Put(data_, "T_Carta.wav");
    Put(data_, "F_Trivo.wav");
    Put(data_, "all.wav");
    Put(program_, "all.wav");
    Put(work_, "all.wav");
    Put(data_, "beside.wav");
    Put(program_, "beside.wav");
    QDir(program_).mkdir(QStringLiteral("folder.wav"));  // a folder of that name is no sound
    Put(data_, "folder.wav");
    Put(root_.path(), "outside.wav");

    const struct {
        const char* file;
        QString expected;
    } cases[] = {
        {"T_Carta.wav", In(data_, "T_Carta.wav")},
        {"F_Trivo.wav", In(data_, "F_Trivo.wav")},
        {"all.wav", In(work_, "all.wav")},
        {"beside.wav", In(program_, "beside.wav")},
        {"folder.wav", In(data_, "folder.wav")},
        {"../outside.wav", QString()},  // only the name counts, never a folder part
        {"nowhere.wav", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(LocateSoundFile(QString::fromLatin1(c.file), work_, program_), c.expected);
    }
}

TEST_F(InstalledLayout, TheDataFolderIsFoundOnlyFromTheProgramsFolder) {
    Put(data_, "T_Carta.wav");
    // Another program folder, or none: the installed sounds are not theirs.
    EXPECT_TRUE(LocateSoundFile("T_Carta.wav", work_, root_.path()).isEmpty());
    EXPECT_TRUE(LocateSoundFile("T_Carta.wav", work_, QString()).isEmpty());
    // A program folder written with a trailing separator or a detour is the same folder.
    EXPECT_EQ(LocateSoundFile("T_Carta.wav", work_, program_ + QStringLiteral("/")),
              In(data_, "T_Carta.wav"));
    EXPECT_EQ(LocateSoundFile("T_Carta.wav", QString(),
                              program_ + QStringLiteral("/../") + QFileInfo(program_).fileName()),
              In(data_, "T_Carta.wav"));
}

}  // namespace
}  // namespace trivo
