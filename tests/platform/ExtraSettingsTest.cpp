// SPDX-License-Identifier: GPL-3.0-or-later
// The additions' settings file: one key changed at a time, the rest of the file kept, and a
// file that was not all "key=value" lines kept aside before it is replaced.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/ExtraSettings.h"
#include "tests/support/FileBytes.h"

namespace trivo {
namespace {

// Checks reading and writing single settings by comparing the file's exact bytes. Each test gets a
// path in its own temporary folder, fills the file with WriteAll where it needs earlier content,
// then calls ReadExtraSetting or WriteExtraSetting and looks at the result, the file and its
// ".bak" copy.
void WriteAll(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(test::WriteFileBytes(path, bytes)) << qPrintable(path);
}

class ExtraSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(kExtraSettingsFileName);
    }
    QTemporaryDir dir_;
    QString path_;
};

TEST_F(ExtraSettings, MissingFileOrKeyGivesTheFallback) {
    EXPECT_EQ(ReadExtraSetting(path_, "opponent", "standard"), "standard");
    WriteAll(path_, "terse=1\n");
    EXPECT_EQ(ReadExtraSetting(path_, "opponent", "standard"), "standard");
    EXPECT_EQ(ReadExtraSetting(path_, "terse", "0"), "1");
}

TEST_F(ExtraSettings, AWriteChangesOnlyItsKeyAndKeepsUnknownOnes) {
    WriteAll(path_, "zoom=2\r\nopponent=expert\n");
    // The result is true on failure, so a write that worked is checked with ASSERT_FALSE.
    ASSERT_FALSE(WriteExtraSetting(path_, "opponent", "master"));
    ASSERT_FALSE(WriteExtraSetting(path_, "terse", "1"));
    // The rewritten file has its keys in alphabetical order and plain "\n" endings, so zoom moves
    // from first to last and loses its "\r".
    EXPECT_EQ(test::ReadFileBytes(path_), "opponent=master\nterse=1\nzoom=2\n");
    EXPECT_FALSE(QFile::exists(path_ + ".bak"));
    EXPECT_EQ(ReadExtraSetting(path_, "opponent", ""), "master");
}

TEST_F(ExtraSettings, ValuesAreOneLineAndKeysPlain) {
    ASSERT_FALSE(WriteExtraSetting(path_, "name", QString::fromUtf8("Zoë\nsecond=line")));
    // The line break in the value becomes a space; otherwise "second=line" would be read back as a
    // setting of its own.
    EXPECT_EQ(ReadExtraSetting(path_, "name", ""), QString::fromUtf8("Zoë second=line"));
    EXPECT_EQ(ReadExtraSetting(path_, "second", "none"), "none");
    for (const char* key : {"", "a=b", "a b", "a\nb"})
        EXPECT_TRUE(WriteExtraSetting(path_, key, "1")) << key;
    // The four refused keys left the file as the first write made it.
    EXPECT_EQ(test::ReadFileBytes(path_), QByteArray("name=Zo\xc3\xab second=line\n"));
}

TEST_F(ExtraSettings, AFileWithForeignLinesIsKeptAsideBeforeItIsReplaced) {
    const QByteArray foreign = "this is not a setting\nopponent=beginner\n";
    WriteAll(path_, foreign);
    ASSERT_FALSE(WriteExtraSetting(path_, "terse", "0"));
    EXPECT_EQ(test::ReadFileBytes(path_ + ".bak"), foreign);
    EXPECT_EQ(test::ReadFileBytes(path_), "opponent=beginner\nterse=0\n");
}

}  // namespace
}  // namespace trivo
