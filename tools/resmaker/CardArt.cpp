// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/resmaker/CardArt.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "tools/resmaker/CardArtCanvas.h"
#include "tools/resmaker/CardArtFiles.h"
#include "tools/resmaker/CardArtFrench.h"
#include "tools/resmaker/CardArtItalian.h"

namespace trivo {

namespace {

constexpr int kJpegQuality = 90;

// Besides the pictures of the design size, every picture is drawn again at twice and three
// times its size for screens that scale the window; they travel as "<name>@2x.jpg" and so on.
constexpr int kLargeScales[] = {2, 3};

bool Report(bool ok, const QString& path) {
    if (!ok) std::fprintf(stderr, "trivo-resmaker: cannot write %s\n", qPrintable(path));
    return ok;
}

struct SetFiles {
    QString back;
    QString prefix;
    QString suffix;
};

const SetFiles kSets[3] = {
    {"PiacBack", "PiacCard", ".jpg"},
    {"NapoBack", "NapoCard", ".jpg"},
    {"PokBack", "PokCard", ".bmp"},
};

QString SetFile(const QString& dir, int set, int index, int scale = 1) {
    const SetFiles& f = kSets[set];
    const QString name = index == 0 ? f.back : f.prefix + QString::number(index);
    if (scale == 1) return dir + "/" + name + f.suffix;
    // The French set's larger faces are palette PNGs: a bitmap would be several times larger.
    const QString suffix = set == 2 ? QStringLiteral(".png") : f.suffix;
    return dir + "/" + name + "@" + QString::number(scale) + "x" + suffix;
}

bool WriteItalianSet(const QString& dir, int set, int scale) {
    const art::ItalianStyle& style = set == 0 ? art::PiacentineStyle() : art::NapoletaneStyle();
    bool ok = true;
    for (int index = 0; index <= 40; ++index) {
        const QString path = SetFile(dir, set, index, scale);
        const QImage picture =
            index == 0 ? art::DrawItalianBack(style) : art::DrawItalianFace(style, index);
        // Thin coloured outlines smear when the colour planes of a design-size picture are
        // halved; in the larger drawings a halved plane still has a sample per card pixel.
        ok &= Report(WriteJpegFile(picture, path, kJpegQuality, scale > 1), path);
    }
    return ok;
}

bool WriteFrenchSet(const QString& dir, int scale) {
    const auto write = scale == 1 ? WritePaletteBmpFile : WritePalettePngFile;
    QString path = SetFile(dir, 2, 0, scale);
    bool ok = Report(write(art::DrawFrenchBack(), art::FrenchBackPalette(), path), path);
    for (int code = 1; code <= 40; ++code) {
        path = SetFile(dir, 2, code, scale);
        ok &= Report(write(art::DrawFrenchFace(code), art::FrenchFacePalette(code), path), path);
    }
    return ok;
}

bool WriteSetsAt(const QString& dir, int scale) {
    art::SetPixelScale(scale);
    const bool ok = WriteItalianSet(dir, 0, scale) & WriteItalianSet(dir, 1, scale) &
                    WriteFrenchSet(dir, scale);
    art::SetPixelScale(1);
    return ok;
}

}  // namespace

bool WriteCardArt(const QString& outDir) {
    const QString dir = outDir + "/cards";
    if (!QDir().mkpath(dir)) return Report(false, dir);
    bool ok = WriteSetsAt(dir, 1);
    for (int scale : kLargeScales) ok &= WriteSetsAt(dir, scale);
    return ok;
}

bool WriteCardContactSheet(const QString& outDir, const QString& pngPath) {
    const QString dir = outDir + "/cards";
    const int gap = 4;
    // Each style gets one row of back + 40 faces, split in two rows of 21 and 20 for width.
    const int perRow = 21;
    const int cellW = 72 + gap;
    const int rowH[3] = {130 + gap, 120 + gap, 96 + gap};
    int realHeight = 0;
    for (int h : rowH) realHeight += 2 * h;
    const int realWidth = perRow * cellW + gap;
    QImage sheet(realWidth * 2, realHeight * 3 + gap, QImage::Format_RGB32);
    sheet.fill(QColor(0x1f, 0x6b, 0x3a));
    QPainter p(&sheet);
    bool ok = true;
    for (int scale = 1; scale <= 2; ++scale) {
        int y = scale == 1 ? gap : realHeight + gap;
        for (int set = 0; set < 3; ++set) {
            for (int index = 0; index <= 40; ++index) {
                QImage card(SetFile(dir, set, index));
                if (card.isNull()) {
                    ok = Report(false, SetFile(dir, set, index) + " (unreadable)");
                    continue;
                }
                const int column = index % perRow;
                const int row = index / perRow;
                const QPoint at(gap + column * cellW * scale, y + row * rowH[set] * scale);
                p.drawImage(QRect(at, card.size() * scale), card);
            }
            y += 2 * rowH[set] * scale;
        }
    }
    p.end();
    return Report(sheet.save(pngPath), pngPath) && ok;
}

}  // namespace trivo
