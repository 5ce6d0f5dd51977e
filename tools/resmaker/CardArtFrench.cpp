// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/resmaker/CardArtFrench.h"

#include <QPainterPath>
#include <cmath>

#include "tools/resmaker/CardArtCanvas.h"

namespace trivo::art {

namespace {

// Turns a card code from 1 to 40 into a French-suited picture with a two-colour palette, and draws
// the common back. The code is split into suit and rank; the rank picks the pip positions and the
// suit picks a unit outline, which is scaled, turned and filled at each of them. The drawing runs
// inside callbacks given to RenderSupersampled, in picture units of 71 by 96. The enum numbers
// matter because a suit is made by casting a computed number: 1 to 10 are hearts, 11 to 20 clubs,
// 21 to 30 diamonds and 31 to 40 spades.
enum class FrenchSuit { Hearts = 1, Clubs = 2, Diamonds = 3, Spades = 4 };

constexpr QRgb kPaper = 0xffffffu;
constexpr QRgb kRed = 0xcc0a14u;
constexpr QRgb kBlack = 0x000000u;

// Subtracting 1 first keeps the tenth card in its own suit: code 10 gives 9 / 10 + 1 = 1, while
// code 11 gives 10 / 10 + 1 = 2. The code must lie in 1 to 40; nothing here checks it.
FrenchSuit SuitOf(int code) { return FrenchSuit((code - 1) / 10 + 1); }
// A remainder of 0 means the ten: code 20 is rank 10 and code 21 is rank 1 of the next suit.
int RankOf(int code) { return code % 10 == 0 ? 10 : code % 10; }
bool IsRed(FrenchSuit suit) { return suit == FrenchSuit::Hearts || suit == FrenchSuit::Diamonds; }

// A pip of unit height centred on the origin, point or stem downwards.
QPainterPath UnitPip(FrenchSuit suit) {
    QPainterPath path;
    switch (suit) {
        case FrenchSuit::Hearts:
            path.moveTo(0, 0.5);
            path.cubicTo(-0.18, 0.28, -0.5, 0.06, -0.5, -0.2);
            path.cubicTo(-0.5, -0.42, -0.32, -0.5, -0.22, -0.5);
            path.cubicTo(-0.1, -0.5, -0.02, -0.42, 0, -0.3);
            path.cubicTo(0.02, -0.42, 0.1, -0.5, 0.22, -0.5);
            path.cubicTo(0.32, -0.5, 0.5, -0.42, 0.5, -0.2);
            path.cubicTo(0.5, 0.06, 0.18, 0.28, 0, 0.5);
            path.closeSubpath();
            break;
        case FrenchSuit::Diamonds:
            path.moveTo(0, -0.5);
            path.quadTo(0.16, -0.2, 0.38, 0);
            path.quadTo(0.16, 0.2, 0, 0.5);
            path.quadTo(-0.16, 0.2, -0.38, 0);
            path.quadTo(-0.16, -0.2, 0, -0.5);
            path.closeSubpath();
            break;
        case FrenchSuit::Clubs: {
            path.addEllipse(QPointF(0, -0.26), 0.225, 0.225);
            path.addEllipse(QPointF(-0.25, 0.08), 0.225, 0.225);
            path.addEllipse(QPointF(0.25, 0.08), 0.225, 0.225);
            QPainterPath stem;
            stem.moveTo(-0.04, 0.0);
            stem.quadTo(-0.05, 0.35, -0.2, 0.5);
            stem.lineTo(0.2, 0.5);
            stem.quadTo(0.05, 0.35, 0.04, 0.0);
            stem.closeSubpath();
            QPainterPath middle;
            middle.addEllipse(QPointF(0, 0.02), 0.12, 0.12);
            // The three lobes leave a gap in the middle: the point (0, 0.02) is 0.28 from the top
            // centre and about 0.26 from the side ones, more than their radius of 0.225. The extra
            // disc fills that gap and ties the lobes to the stem.
            path = path.united(stem).united(middle);
            break;
        }
        case FrenchSuit::Spades: {
            path.moveTo(0, -0.5);
            path.cubicTo(0.14, -0.3, 0.5, -0.12, 0.5, 0.12);
            path.cubicTo(0.5, 0.3, 0.36, 0.38, 0.24, 0.38);
            path.cubicTo(0.12, 0.38, 0.05, 0.32, 0.03, 0.26);
            path.quadTo(0.06, 0.42, 0.2, 0.5);
            path.lineTo(-0.2, 0.5);
            path.quadTo(-0.06, 0.42, -0.03, 0.26);
            path.cubicTo(-0.05, 0.32, -0.12, 0.38, -0.24, 0.38);
            path.cubicTo(-0.36, 0.38, -0.5, 0.3, -0.5, 0.12);
            path.cubicTo(-0.5, -0.12, -0.14, -0.3, 0, -0.5);
            path.closeSubpath();
            break;
        }
    }
    return path;
}

void DrawPip(QPainter& p, FrenchSuit suit, QPointF centre, double height, bool inverted,
             QColor ink) {
    // Qt applies the step added last to the points first, so the unit pip is scaled, then turned
    // about its own centre, then moved into place. In another order the turn would swing the pip
    // round the card's origin. The painter's own transform still applies on top of this one.
    QTransform t;
    t.translate(centre.x(), centre.y());
    if (inverted) t.rotate(180);
    t.scale(height, height);
    p.fillPath(t.map(UnitPip(suit)), ink);
}

// Pip positions as (column, row): columns 0, 1, 2 = left, middle, right; rows from 0 (top) to
// 6 (bottom) in sixths of the pip field. Rows below the middle are drawn upside down.
struct PipSpot {
    int column;
    double row;
};

std::vector<PipSpot> PipSpots(int rank) {
    // The 7 has one extra pip at row 1.5, midway between the first two side rows, and the 8
    // mirrors it at 4.5. Rank 1 would get the single centre pip, but DrawFrenchFace draws the ace
    // itself, larger, and returns before asking.
    switch (rank) {
        case 2:
            return {{1, 0}, {1, 6}};
        case 3:
            return {{1, 0}, {1, 3}, {1, 6}};
        case 4:
            return {{0, 0}, {2, 0}, {0, 6}, {2, 6}};
        case 5:
            return {{0, 0}, {2, 0}, {1, 3}, {0, 6}, {2, 6}};
        case 6:
            return {{0, 0}, {2, 0}, {0, 3}, {2, 3}, {0, 6}, {2, 6}};
        case 7:
            return {{0, 0}, {2, 0}, {1, 1.5}, {0, 3}, {2, 3}, {0, 6}, {2, 6}};
        case 8:
            return {{0, 0}, {2, 0}, {1, 1.5}, {0, 3}, {2, 3}, {1, 4.5}, {0, 6}, {2, 6}};
        case 9:
            return {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {1, 3}, {0, 4}, {2, 4}, {0, 6}, {2, 6}};
        case 10:
            return {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}, {0, 4}, {2, 4}, {1, 5}, {0, 6}, {2, 6}};
        default:
            return {{1, 3}};
    }
}

QString RankText(int rank) { return rank == 1 ? QString("A") : QString::number(rank); }

}  // namespace

std::vector<QRgb> FrenchFacePalette(int code) {
    return {kPaper, IsRed(SuitOf(code)) ? kRed : kBlack};
}

QImage DrawFrenchFace(int code) {
    const FrenchSuit suit = SuitOf(code);
    const int rank = RankOf(code);
    // Relies on the palette order: entry 0 is the paper and entry 1 the suit's ink.
    const QColor ink = QColor::fromRgb(FrenchFacePalette(code)[1]);
    return RenderSupersampled(
        kFrenchWidth, kFrenchHeight, QColor::fromRgb(kPaper), [&](QPainter& p) {
            // A thin border with rounded corners.
            p.setPen(Outline(ink, 1.0));
            p.setBrush(Qt::NoBrush);
            // The half-unit inset keeps the whole one-unit line inside the picture instead of
            // letting its outer half be cut off.
            p.drawRoundedRect(QRectF(0.5, 0.5, kFrenchWidth - 1, kFrenchHeight - 1), 4, 4);

            // Corner indices: rank over a small pip, top left and (upside down) bottom right.
            const QPainterPath text = TextPath(RankText(rank), 9.0, false, rank == 10 ? 0.72 : 0.9);
            const double tw = text.boundingRect().width();
            for (int corner = 0; corner < 2; ++corner) {
                p.save();
                if (corner == 1) {
                    // Moving to the far corner and turning by 180 degrees maps (x, y) to (71 - x,
                    // 96 - y), so the index pip at (7.5, 20) lands at (63.5, 76). The painter does
                    // the turning here, which is why DrawPip gets false for both corners.
                    p.translate(kFrenchWidth, kFrenchHeight);
                    p.rotate(180);
                }
                const double cx = 7.5;
                p.fillPath(text.translated(cx - tw / 2, 12.5), ink);
                DrawPip(p, suit, QPointF(cx, 20), 7.5, false, ink);
                p.restore();
            }

            if (rank == 1) {
                DrawPip(p, suit, QPointF(kFrenchWidth / 2.0, kFrenchHeight / 2.0), 30, false, ink);
                return;
            }
            // The pip field between the index columns.
            const double left = 21.5, right = 49.5, top = 15.5, bottom = 80.5;
            const double size = rank >= 9 ? 13.5 : (rank >= 7 ? 14.5 : 15.5);
            for (const PipSpot& spot : PipSpots(rank)) {
                const double x = left + (right - left) * spot.column / 2.0;
                const double y = top + (bottom - top) * spot.row / 6.0;
                // Row 3 is the exact middle and stays upright, so the test is strictly greater:
                // row 4.5 of an 8 lands at y = 64.25 and is turned.
                DrawPip(p, suit, QPointF(x, y), size, spot.row > 3.0, ink);
            }
        });
}

std::vector<QRgb> FrenchBackPalette() {
    // DrawFrenchBack repeats eight of these values as literals, so a colour changed in one place
    // must be changed in the other.
    return {0xffffffu, 0x000000u, 0x0a1f5cu, 0x14348cu, 0x2451b8u, 0x4a78d8u, 0x8aaae8u, 0xc8d6f4u,
            0xb01020u, 0xe04050u, 0xd8a020u, 0xf4d880u, 0x5a6a90u, 0x283050u, 0xe8e8f0u, 0x7a1018u};
}

QImage DrawFrenchBack() {
    const QColor white(0xffffff), deep(0x14348c), mid(0x2451b8), light(0x8aaae8), red(0xb01020),
        gold(0xd8a020), cream(0xf4d880);
    return RenderSupersampled(kFrenchWidth, kFrenchHeight, white, [&](QPainter& p) {
        const QRectF card(0, 0, kFrenchWidth, kFrenchHeight);
        p.setPen(Outline(QColor(0x5a6a90), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        const QRectF field = card.adjusted(4, 4, -4, -4);
        QPainterPath fieldPath;
        fieldPath.addRect(field);
        p.fillPath(fieldPath, deep);
        p.save();
        p.setClipPath(fieldPath);
        // Diamonds in a lattice, alternating two blues, with a light grid between.
        const double step = 7.0;
        // The ranges overshoot the 63 by 88 field on purpose, so the edges are filled with cut
        // diamonds; the clip removes the excess. Odd rows shift by half a step, and a negative odd
        // j gives -1, which still counts as true.
        for (int i = -2; i < 16; ++i) {
            for (int j = -2; j < 30; ++j) {
                const QPointF c(field.left() + i * step + ((j % 2) ? step / 2 : 0),
                                field.top() + j * step / 2);
                QPainterPath d;
                d.moveTo(c + QPointF(0, -step / 2 + 0.6));
                d.lineTo(c + QPointF(step / 2 - 0.6, 0));
                d.lineTo(c + QPointF(0, step / 2 - 0.6));
                d.lineTo(c + QPointF(-step / 2 + 0.6, 0));
                d.closeSubpath();
                p.fillPath(d, ((i + j) % 2) ? mid : deep.lighter(125));
                p.setPen(Qt::NoPen);
                p.setBrush(light);
                p.drawEllipse(c, 0.7, 0.7);
            }
        }
        // Besides ending the clip, this brings back the empty brush set before the lattice.
        // Without it the frame below would be filled with the light bead colour and hide the
        // pattern.
        p.restore();
        p.setPen(Outline(light, 1.0));
        p.drawRect(field.adjusted(1.5, 1.5, -1.5, -1.5));
        // A central oval medallion with a red and gold rosette.
        const QPointF c = card.center();
        QPainterPath medal;
        medal.addEllipse(c, 17, 22);
        FillOutlined(p, medal, white, Outline(gold, 1.6));
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(c);
            p.rotate(45.0 * i);
            QPainterPath petal;
            petal.moveTo(0, 0);
            petal.cubicTo(4, -3, 9, -2, 12, 0);
            petal.cubicTo(9, 2, 4, 3, 0, 0);
            p.fillPath(petal, (i % 2) ? red : mid);
            p.restore();
        }
        // Drawn after the petals, so the disc covers the point where they meet.
        p.setPen(Outline(red, 0.8));
        p.setBrush(cream);
        p.drawEllipse(c, 3.5, 3.5);
    });
}

}  // namespace trivo::art
