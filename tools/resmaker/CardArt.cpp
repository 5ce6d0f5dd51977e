#include "tools/resmaker/CardArt.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "tools/resmaker/CardArtFiles.h"
#include "tools/resmaker/CardArtFrench.h"
#include "tools/resmaker/CardArtItalian.h"

namespace trivo {

namespace {

constexpr int kJpegQuality = 90;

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

QString SetFile(const QString& dir, int set, int index) {
    const SetFiles& f = kSets[set];
    return dir + "/" + (index == 0 ? f.back : f.prefix + QString::number(index)) + f.suffix;
}

}  // namespace

bool WriteCardArt(const QString& outDir) {
    const QString dir = outDir + "/cards";
    if (!QDir().mkpath(dir)) return Report(false, dir);
    bool ok = true;
    const art::ItalianStyle* italian[2] = {&art::PiacentineStyle(), &art::NapoletaneStyle()};
    for (int set = 0; set < 2; ++set) {
        const art::ItalianStyle& style = *italian[set];
        QString path = SetFile(dir, set, 0);
        ok &= Report(WriteJpegFile(art::DrawItalianBack(style), path, kJpegQuality), path);
        for (int code = 1; code <= 40; ++code) {
            path = SetFile(dir, set, code);
            ok &=
                Report(WriteJpegFile(art::DrawItalianFace(style, code), path, kJpegQuality), path);
        }
    }
    QString path = SetFile(dir, 2, 0);
    ok &= Report(WritePaletteBmpFile(art::DrawFrenchBack(), art::FrenchBackPalette(), path), path);
    for (int code = 1; code <= 40; ++code) {
        path = SetFile(dir, 2, code);
        ok &= Report(
            WritePaletteBmpFile(art::DrawFrenchFace(code), art::FrenchFacePalette(code), path),
            path);
    }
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
