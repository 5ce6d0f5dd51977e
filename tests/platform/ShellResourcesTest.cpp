// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures, help pages and sounds the windows rely on are present and well formed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include "platform/ResourceLookup.h"
#include "platform/ResourcePaths.h"

namespace trivo {
namespace {

// A picture that fails to load is reported here but still returned as a null image. The caller
// goes on, and its size check fails as well.
QImage Picture(const QString& path) {
    QImage image(path);
    EXPECT_FALSE(image.isNull()) << path.toStdString();
    return image;
}

// Counts the pixels with alpha above 128 and asks for more than an eighth of the area. A 16 by 16
// image has 256 pixels, so 33 must be visible. A null image gives 0 > 0, which is false.
bool HasVisiblePixels(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) opaque += qAlpha(argb.pixel(x, y)) > 128;
    return opaque > argb.width() * argb.height() / 8;
}

TEST(ShellResources, MenuImagesAndGlyphsHaveTheirSizes) {
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        const QImage image = Picture(MenuImagePath(i));
        EXPECT_EQ(image.size(), QSize(16, 16));
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_TRUE(HasVisiblePixels(image));
    }
    // QImage compares contents here, so the same drawing stored under both paths would fail.
    EXPECT_NE(Picture(MenuImagePath(11)), Picture(MenuImagePath(12))) << "two different flags";
    EXPECT_EQ(Picture(kSmileyGlyph).size(), QSize(16, 16));
    EXPECT_EQ(Picture(kDrawGlyph).size(), QSize(24, 24));
    EXPECT_EQ(Picture(kOkGlyph).size(), QSize(24, 24));
    EXPECT_EQ(Picture(kScoreListPicture).size(), QSize(41, 40));
    EXPECT_EQ(Picture(kProgramIcon32).size(), QSize(32, 32));
}

TEST(ShellResources, IconsOfferEverySize) {
    // The window icon in the sizes a window manager asks for, and none larger: each size is
    // sent to the X server with the window.
    const QList<QSize> program = ProgramIcon().availableSizes();
    for (int size : {16, 24, 32, 48}) EXPECT_TRUE(program.contains(QSize(size, size)));
    for (const QSize& size : program) EXPECT_LE(size.width(), 48);
    const QList<QSize> score = ScoreListIcon().availableSizes();
    for (int size : {16, 32, 48}) EXPECT_TRUE(score.contains(QSize(size, size)));
}

// Reads a help page as the help viewer does, from its qrc URL.
QString HelpPage(int language) {
    const QUrl url = HelpDocumentUrl(language);
    // The path of a qrc URL starts with a slash. A colon in front turns it into the resource name
    // that QFile opens.
    QFile file(u':' + url.path());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << url.toString().toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST(HelpDocument, BothLanguagesAreSafeAndComplete) {
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        const QString html = HelpPage(language);
        EXPECT_FALSE(html.contains(QLatin1String("<script"), Qt::CaseInsensitive));
        EXPECT_FALSE(html.contains(QLatin1String("javascript:"), Qt::CaseInsensitive));
        // This searches the whole source, visible text and attributes alike, and matches https
        // too.
        EXPECT_FALSE(html.contains(QLatin1String("http"), Qt::CaseInsensitive));

        QTextDocument document;
        document.setHtml(html);
        // Plain text drops the markup, and simplified() turns each run of spaces and line breaks
        // into one space. Values from neighbouring table cells can then be matched as one string.
        const QString text = document.toPlainText().simplified();
        // The prime values in rank order, as the table lays them out.
        EXPECT_TRUE(text.contains(QLatin1String("16 12 13 14 15 18 21 10 10 10")));
        for (const char* target : {"11", "16", "21"})
            EXPECT_TRUE(text.contains(QLatin1String(target)));
        for (const char* command :
             {"New", "Stop", "Score", "Exit", "Player's name", "Deck's choice", "Colours",
              "Table ...", "Background ...", "Points to win", "Language", "Sound effects",
              "Save options on exit", "Contents", "Info", "OK", "Ctrl"}) {
            EXPECT_TRUE(text.contains(QLatin1String(command))) << command;
        }
        EXPECT_TRUE(
            text.contains(language == 1 ? QLatin1String("Punti...") : QLatin1String("Score...")));

        // Every picture and page it points at is in the program's resources.
        static const QRegularExpression reference(QStringLiteral("(?:src|href)=\"([^\"#]+)"));
        // The capture stops at a quote or a #, so "page.html#top" is checked as "page.html". A
        // link within the page, such as "#top", does not match at all.
        for (auto match = reference.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            // Targets are resolved against the page's own URL, so relative ones are looked up from
            // the page's folder.
            const QUrl resolved = HelpDocumentUrl(language).resolved(QUrl(target));
            EXPECT_TRUE(QFile::exists(u':' + resolved.path())) << target.toStdString();
        }
    }
    EXPECT_TRUE(HelpPage(1).contains(QLatin1String("Primiera")));
    EXPECT_TRUE(HelpPage(2).contains(QLatin1String("Prime")));
}

// The zeros stay when a file can't be read, and they fail the checks on format, bits, length and
// peak.
struct WavFacts {
    int format = 0, channels = 0, bits = 0;
    double seconds = 0;
    int peak = 0;
};

// Reads fields at the fixed offsets of a plain 44-byte header, with the format chunk first and the
// samples right after it. A sound saved with extra chunks in between would be misread.
WavFacts ReadWav(const QString& path) {
    QFile file(path);
    WavFacts facts;
    if (!file.open(QIODevice::ReadOnly)) return facts;
    const QByteArray bytes = file.readAll();
    // Low byte first; uchar keeps bytes from 0x80 up from turning negative. The bytes 44 AC (hex)
    // give 0xAC44, which is 44100.
    const auto u16 = [&](qsizetype at) { return uchar(bytes[at]) | (uchar(bytes[at + 1]) << 8); };
    const auto u32 = [&](qsizetype at) { return quint32(u16(at)) | (quint32(u16(at + 2)) << 16); };
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return facts;
    facts.format = u16(20);
    facts.channels = u16(22);
    facts.bits = u16(34);
    const quint32 rate = u32(24);
    const quint32 data = u32(40);
    // Two bytes per sample: at 44100 Hz with one channel, 88200 bytes last one second. The length
    // comes from the header's data size, not from the file's size.
    facts.seconds = double(data) / (rate * facts.channels * 2);
    // The qint16 cast restores the sign, and widening to int lets -32768 become 32768. An odd last
    // byte is left out.
    for (qsizetype i = 44; i + 1 < bytes.size(); i += 2)
        facts.peak = std::max(facts.peak, std::abs(int(qint16(u16(i)))));
    return facts;
}

TEST(Sounds, AreShortPcmAndLieBesideThePrograms) {
    for (const char* name : {"T_Carta.wav", "F_Trivo.wav"}) {
        SCOPED_TRACE(name);
        const QString committed =
            QStringLiteral(TRIVO_SOURCE_RESOURCES "/sounds/") + QLatin1String(name);
        const WavFacts facts = ReadWav(committed);
        EXPECT_EQ(facts.format, 1) << "PCM";
        EXPECT_EQ(facts.bits, 16);
        EXPECT_GT(facts.seconds, 0.05);
        EXPECT_LT(facts.seconds, 1.0);
        EXPECT_GT(facts.peak, 16000) << "loud enough to hear";

        QFile besideUs(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(name));
        QFile source(committed);
        // Both opens must succeed before the comparison, as two unopened files would both read as
        // empty and so compare equal.
        ASSERT_TRUE(besideUs.open(QIODevice::ReadOnly)) << "copied into the build folder";
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        EXPECT_EQ(besideUs.readAll(), source.readAll());
    }
}

}  // namespace
}  // namespace trivo
