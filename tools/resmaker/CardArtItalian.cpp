// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/resmaker/CardArtItalian.h"

#include <QLinearGradient>
#include <cmath>
#include <vector>

#include "tools/resmaker/CardArtCanvas.h"
#include "tools/resmaker/CardArtFigures.h"
#include "tools/resmaker/CardArtSigns.h"

namespace trivo::art {

namespace {

// Composes Italian card faces and backs from a style and a card code, leaving the coins, cups,
// swords, batons, laurels and court figures to helpers. A face is painted in layers: frame, then
// the ace, pips or figure chosen by rank, then the corner index on top. Layout functions return
// positions and sizes as fractions of the style's pip area, and the drawing functions turn these
// into picture units, so one table serves areas of different size. The style's piacentine flag
// selects between the northern and southern forms. Painting order matters throughout, since later
// shapes hide the ends of earlier ones.
constexpr double kPi = 3.14159265358979323846;

ItalianSuit SuitOf(int code) { return ItalianSuit((code - 1) / 10 + 1); }
int RankOf(int code) { return code % 10 == 0 ? 10 : code % 10; }

// Maps fractions of an area to a point: (0, 0) is its top left corner and (1, 1) its bottom right.
QPointF At(const QRectF& area, double fx, double fy) {
    return QPointF(area.left() + area.width() * fx, area.top() + area.height() * fy);
}

// Where coins and cups sit, as fractions of the pip area. The two styles share the classic
// grid but differ in the odd counts: the northern deck stacks them, the southern one staggers.
std::vector<QPointF> RoundPipLayout(bool piacentine, int rank) {
    const double l = 0.27, r = 0.73;
    // Serves ranks 2 to 7. Here a rank changes only the centres; the matching sizes are in
    // RoundPipSize, so a change of spacing in one usually needs a look at the other.
    switch (rank) {
        case 2:
            return piacentine ? std::vector<QPointF>{{0.5, 0.25}, {0.5, 0.75}}
                              : std::vector<QPointF>{{0.5, 0.26}, {0.5, 0.74}};
        case 3:
            return piacentine ? std::vector<QPointF>{{0.5, 0.17}, {0.5, 0.5}, {0.5, 0.83}}
                              : std::vector<QPointF>{{0.28, 0.2}, {0.5, 0.5}, {0.72, 0.8}};
        case 4:
            return {{l, 0.25}, {r, 0.25}, {l, 0.75}, {r, 0.75}};
        case 5:
            return {{l, 0.2}, {r, 0.2}, {0.5, 0.5}, {l, 0.8}, {r, 0.8}};
        case 6:
            return {{l, 0.17}, {r, 0.17}, {l, 0.5}, {r, 0.5}, {l, 0.83}, {r, 0.83}};
        case 7:
            // The northern seven has pairs at top and bottom with three in a middle column. The
            // southern one zigzags, four on the left and three on the right, with the right-hand
            // rows falling between the left-hand ones.
            return piacentine
                       ? std::vector<QPointF>{{l, 0.12},   {r, 0.12}, {0.5, 0.31}, {0.5, 0.5},
                                              {0.5, 0.69}, {l, 0.88}, {r, 0.88}}
                       : std::vector<QPointF>{{0.3, 0.13}, {0.7, 0.26}, {0.3, 0.38}, {0.7, 0.5},
                                              {0.3, 0.62}, {0.7, 0.74}, {0.3, 0.87}};
        default:
            return {{0.5, 0.5}};
    }
}

double RoundPipSize(const ItalianStyle& s, ItalianSuit suit, int rank) {
    const bool cup = suit == ItalianSuit::Cups;
    const double tall = s.pipArea.height();
    const double wide = s.pipArea.width();
    // Cups are measured by height and coins by width, because DrawSign reads the size as a cup's
    // height but a coin's diameter. The coin widths must fit the columns of RoundPipLayout: those
    // at 0.27 and 0.73 are 0.46 of the width apart, so coins of 0.45 in a four leave a gap of 0.01
    // and those of 0.42 in a six leave 0.04.
    switch (rank) {
        case 2:
            return cup ? tall * 0.36 : wide * 0.56;
        case 3:
            return cup ? tall * 0.29 : (s.piacentine ? wide * 0.56 : wide * 0.48);
        case 4:
            return cup ? tall * 0.34 : wide * 0.45;
        case 5:
            return cup ? tall * 0.27 : wide * 0.42;
        case 6:
            return cup ? tall * 0.27 : wide * 0.42;
        case 7:
            return cup ? tall * (s.piacentine ? 0.2 : 0.22) : wide * 0.40;
        default:
            return cup ? tall * 0.56 : wide * 0.84;
    }
}

void DrawRoundPips(QPainter& p, const ItalianStyle& s, ItalianSuit suit, int rank) {
    const double size = RoundPipSize(s, suit, rank);
    for (const QPointF& f : RoundPipLayout(s.piacentine, rank))
        DrawSign(p, s, suit, At(s.pipArea, f.x(), f.y()), size);
}

// Swords and batons cross. Two make an X and an odd one stands upright in the middle, drawn
// last so it lies on top. The northern deck sets two tall crossed pairs side by side for four
// and five; otherwise smaller crossed pairs are stacked down the card.
struct LongPip {
    double dx, dy;  // centre offset from the middle, in pip-area widths and heights
    double angle;   // degrees, clockwise
    double length;  // in pip-area heights
};

std::vector<LongPip> LongPipLayout(const ItalianStyle& s, int rank) {
    std::vector<LongPip> pips;
    // The rank is split into crossed pairs plus one upright for an odd count: 7 gives three pairs
    // and one upright, 4 gives two pairs and none.
    const bool upright = rank % 2 == 1;
    const int pairs = rank / 2;
    if (pairs == 1) {
        const double x = s.piacentine ? 21 : 24;
        pips = {{0, 0, -x, 0.97}, {0, 0, x, 0.97}};
    } else if (s.piacentine && pairs == 2) {
        // The lean is the outer loop, so the two pips leaning right are drawn first and the two
        // leaning left lie over them. Each side of the card gets one of each and so forms its own
        // narrow cross.
        for (int group : {1, -1})
            for (double dx : {-0.22, 0.22}) pips.push_back({dx, 0, group * 11.0, 0.92});
    } else {
        const double len = pairs == 2 ? 0.56 : 0.42;
        const double a = pairs == 2 ? 36 : 40;
        for (int k = 0; k < pairs; ++k) {
            // Centres the stack on the card: two pairs sit at -0.235 and 0.235, three at -0.32, 0
            // and 0.32. The spacing follows the height of a cross, length times the cosine of its
            // angle: 0.56 at 36 degrees is about 0.45 high, just under the step of 0.47. Changing
            // a length or an angle alone makes the crosses collide or drift apart.
            const double dy = (k - (pairs - 1) / 2.0) * (pairs == 2 ? 0.47 : 0.32);
            pips.push_back({0, dy, -a, len});
            pips.push_back({0, dy, a, len});
        }
    }
    // List order is drawing order, so the upright must be added last to lie over the crosses.
    if (upright) pips.push_back({0, 0, 0, 0.97});
    return pips;
}

void DrawLongPips(QPainter& p, const ItalianStyle& s, ItalianSuit suit, int rank) {
    const QPointF c = s.pipArea.center();
    const bool swords = suit == ItalianSuit::Swords;
    for (const LongPip& pip : LongPipLayout(s, rank)) {
        const QPointF at = c + QPointF(pip.dx * s.pipArea.width(), pip.dy * s.pipArea.height());
        const double length = s.pipArea.height() * pip.length * (swords ? 1.0 : 0.95);
        if (swords) {
            // Southern sabres bow with their lean.
            const double bend = pip.angle == 0 ? 0 : (pip.angle < 0 ? -1 : 1) * s.swordBend;
            // Long swords, 0.92 or 0.97 of the area, get a guard of 0.8 width; those in the
            // stacked crosses, at 0.56 or 0.42, keep the full width.
            DrawSword(p, s, at, length, pip.angle, bend, pip.length > 0.9 ? 0.8 : 1.0);
        } else {
            DrawClub(p, s, at, length, pip.angle);
        }
    }
}

// Two laurel branches rising from a ribbon bow at `bottom` round a sign.
void DrawWreath(QPainter& p, const ItalianStyle& s, QPointF centre, double rx, double ry,
                double leaf) {
    // Both branches use the same curve with x mirrored by side. They start near the bottom at a
    // quarter of rx, swing out past rx and end near the top at 0.35 rx, which leaves the wreath
    // open above.
    for (int side : {-1, 1}) {
        QPainterPath stem(centre + QPointF(side * rx * 0.25, ry));
        stem.cubicTo(centre + QPointF(side * rx * 1.15, ry * 0.95),
                     centre + QPointF(side * rx * 1.2, -ry * 0.55),
                     centre + QPointF(side * rx * 0.35, -ry * 1.0));
        DrawLaurel(p, s, stem, 15, leaf);
    }
    // The bow sits at the bottom of the wreath, ry below the centre, and is painted after the
    // branches so that it covers their lower ends.
    const QPointF knot = centre + QPointF(0, ry);
    const QColor ribbon = s.piacentine ? s.red : s.blue;
    for (int side : {-1, 1}) {
        QPainterPath loop;
        loop.moveTo(knot);
        // The curve starts and ends at the knot, so a single cubic makes a closed teardrop loop.
        loop.cubicTo(knot + QPointF(side * 7, -5), knot + QPointF(side * 9, 2), knot);
        FillOutlined(p, loop, ribbon, Outline(s.ink, 0.45));
        QPainterPath tail;
        tail.moveTo(knot);
        tail.lineTo(knot + QPointF(side * 6, 7));
        tail.lineTo(knot + QPointF(side * 3, 7.5));
        tail.closeSubpath();
        FillOutlined(p, tail, ribbon, Outline(s.ink, 0.45));
    }
    QPainterPath middle;
    middle.addEllipse(knot, 1.8, 1.8);
    FillOutlined(p, middle, ribbon, Outline(s.ink, 0.45));
}

void DrawAce(QPainter& p, const ItalianStyle& s, ItalianSuit suit) {
    const QRectF& a = s.pipArea;
    const QPointF c = a.center();
    switch (suit) {
        case ItalianSuit::Coins: {
            const double r = a.width() * 0.42;
            if (s.piacentine) {
                // The wreath is given radii a little larger than the coin's, 1 more across and 6
                // more down, so the branches stay visible round it.
                DrawWreath(p, s, c, r + 1, r + 6, 7.0);
            } else {
                // A sunburst behind the coin.
                for (int i = 0; i < 24; ++i) {
                    p.save();
                    p.translate(c);
                    p.rotate(15.0 * i);
                    QPainterPath ray;
                    const double len = (i % 2 == 0) ? r + 8 : r + 5;
                    // The base of the ray lies 2 units inside the rim, so the coin painted
                    // afterwards hides it and just the tips show. Even rays are red and reach 8
                    // units past the rim, odd ones are gold and reach 5; 24 steps of 15 degrees
                    // close the circle.
                    ray.moveTo(-3.2, -r + 2);
                    ray.lineTo(0, -len);
                    ray.lineTo(3.2, -r + 2);
                    ray.closeSubpath();
                    FillOutlined(p, ray, i % 2 == 0 ? s.red : s.gold, Outline(s.ink, 0.4));
                    p.restore();
                }
            }
            DrawCoin(p, s, c, r);
            break;
        }
        case ItalianSuit::Cups: {
            const double h = a.height() * (s.piacentine ? 0.56 : 0.62);
            // The centre is lowered by 0.05 h and the vertical radius is 0.56 h, which puts the
            // bow 0.61 h below the middle, clear of the cup's foot.
            if (s.piacentine) DrawWreath(p, s, c + QPointF(0, h * 0.05), h * 0.40, h * 0.56, 6.5);
            DrawCup(p, s, c, h);
            break;
        }
        case ItalianSuit::Swords: {
            // The sword passes through a crown, between two laurel branches.
            const double L = a.height() * 0.98;
            for (int side : {-1, 1}) {
                QPainterPath stem(c + QPointF(side * 2, L * 0.28));
                stem.cubicTo(c + QPointF(side * a.width() * 0.45, L * 0.15),
                             c + QPointF(side * a.width() * 0.45, -L * 0.12),
                             c + QPointF(side * a.width() * 0.2, -L * 0.26));
                DrawLaurel(p, s, stem, 13, 6.5);
            }
            // The bend is 0 in both styles, so the blade runs straight up the centre line where
            // the crown is placed; a bowed blade would miss it.
            DrawSword(p, s, c, L, 0, 0, 1.0);
            // The crown lies over the blade, 0.3 L below the tip. Its height on the sword scales
            // with L, but its outline is in fixed picture units and does not grow with the card.
            const QPointF crown = c + QPointF(0, -L * 0.2);
            QPainterPath band;
            band.moveTo(crown + QPointF(-9, 3));
            band.lineTo(crown + QPointF(-10, -4));
            band.lineTo(crown + QPointF(-5, -1));
            band.lineTo(crown + QPointF(0, -6));
            band.lineTo(crown + QPointF(5, -1));
            band.lineTo(crown + QPointF(10, -4));
            band.lineTo(crown + QPointF(9, 3));
            band.closeSubpath();
            FillOutlined(p, band, s.gold, Outline(s.ink, 0.5));
            QPainterPath jewel;
            jewel.addEllipse(crown + QPointF(0, 0.5), 1.4, 1.4);
            FillOutlined(p, jewel, s.red, Outline(s.ink, 0.35));
            break;
        }
        case ItalianSuit::Clubs: {
            const double L = a.height() * 0.9;
            for (int side : {-1, 1}) {
                // The sprigs start beside the head and are painted before the baton, which covers
                // their inner ends where it is wide enough.
                QPainterPath stem(c + QPointF(side * 4, -L * 0.34));
                stem.cubicTo(c + QPointF(side * 10, -L * 0.40), c + QPointF(side * 16, -L * 0.38),
                             c + QPointF(side * 20, -L * 0.46));
                DrawLaurel(p, s, stem, 6, 6.0);
            }
            DrawClub(p, s, c, L, 0, 1.45);
            // A ribbon tied round the grip.
            const QPointF knot = c + QPointF(0, L * 0.18);
            const QColor ribbon = s.piacentine ? s.blue : s.red;
            QPainterPath band;
            band.addRect(QRectF(knot.x() - 6.5, knot.y() - 2, 13, 4));
            FillOutlined(p, band, ribbon, Outline(s.ink, 0.45));
            for (int side : {-1, 1}) {
                QPainterPath tail;
                tail.moveTo(knot + QPointF(side * 5, 1));
                tail.cubicTo(knot + QPointF(side * 12, 4), knot + QPointF(side * 10, 12),
                             knot + QPointF(side * 15, 16));
                // The tail is an open curve, so it is first widened into an area 3 units across;
                // only then can it be filled and outlined like the other ribbon parts.
                FillOutlined(p, StrokeArea(tail, 3, Qt::FlatCap), ribbon, Outline(s.ink, 0.45));
            }
            break;
        }
    }
}

void DrawFrame(QPainter& p, const ItalianStyle& s) {
    const QRectF card(0, 0, s.width, s.height);
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(0x80, 0x80, 0x80), 0.7));
    // The inset is half the pen width, so the line lies wholly inside the card.
    p.drawRect(card.adjusted(0.35, 0.35, -0.35, -0.35));
    if (s.piacentine) {
        p.setPen(Outline(s.frame, 0.6));
        p.drawRoundedRect(card.adjusted(2.0, 2.0, -2.0, -2.0), 2.5, 2.5);
    } else {
        p.setPen(Outline(s.frame, 0.9));
        p.drawRect(card.adjusted(2.2, 2.2, -2.2, -2.2));
        p.setPen(Outline(s.frame, 0.4));
        p.drawRect(card.adjusted(3.7, 3.7, -3.7, -3.7));
    }
}

QColor IndexColour(const ItalianStyle& s, ItalianSuit suit) {
    switch (suit) {
        case ItalianSuit::Coins:
            return s.goldDark.darker(130);
        case ItalianSuit::Cups:
            return s.redDark;
        case ItalianSuit::Swords:
            return s.blueDark;
        case ItalianSuit::Clubs:
            return s.greenDark;
    }
    // Reached only by a value outside the four suits, as every case above returns.
    return s.ink;
}

// The rank in two opposite corners, so it reads from either end and when cards overlap.
void DrawIndex(QPainter& p, const ItalianStyle& s, ItalianSuit suit, int rank) {
    const QString text = QString::number(rank);
    const double cap = s.piacentine ? 8.0 : 7.5;
    const QPainterPath glyphs = TextPath(text, cap, s.piacentine, rank == 10 ? 0.78 : 1.0);
    // The width is measured once and used for both the box and the centring below, so the two
    // agree for one and two digits.
    const double w = glyphs.boundingRect().width();
    const double x = s.piacentine ? 3.6 : 5.0;
    const double y = s.piacentine ? 3.6 : 5.0;
    for (int corner = 0; corner < 2; ++corner) {
        p.save();
        if (corner == 1) {
            p.translate(s.width, s.height);
            p.rotate(180);
        }
        if (!s.piacentine) {
            QPainterPath box;
            // A paper-coloured box keeps the southern numeral legible over whatever the picture
            // has drawn there. It is at least 7 units wide and grows with a wider text such as 10.
            box.addRect(QRectF(x - 1.0, y - 1.0, std::max(w, 5.0) + 2.0, cap + 2.0));
            FillOutlined(p, box, s.paper, Outline(s.frame, 0.4));
        }
        // Narrow digits are centred in a slot of 5 units: a width of 3 moves the text right by 1,
        // while a width of 5 or more moves it by nothing. Adding cap brings the origin down to the
        // baseline.
        p.translate(x + (std::max(w, 5.0) - w) / 2, y + cap);
        p.fillPath(glyphs, IndexColour(s, suit));
        p.restore();
    }
}

}  // namespace

QImage DrawItalianFace(const ItalianStyle& s, int code) {
    const ItalianSuit suit = SuitOf(code);
    const int rank = RankOf(code);
    // The index comes last in this callback so that no pip or figure can cover it. Ranks 8, 9 and
    // 10 are the knave, knight and king; the aces are kept apart from the other pips because they
    // have their own decoration.
    return RenderSupersampled(s.width, s.height, s.paper, [&](QPainter& p) {
        DrawFrame(p, s);
        if (rank == 1) {
            DrawAce(p, s, suit);
        } else if (rank <= 7) {
            if (suit == ItalianSuit::Coins || suit == ItalianSuit::Cups)
                DrawRoundPips(p, s, suit, rank);
            else
                DrawLongPips(p, s, suit, rank);
        } else if (rank == 8) {
            DrawKnave(p, s, suit, s.figureArea);
        } else if (rank == 9) {
            DrawKnight(p, s, suit, s.figureArea);
        } else {
            DrawKing(p, s, suit, s.figureArea);
        }
        DrawIndex(p, s, suit, rank);
    });
}

QImage DrawItalianBack(const ItalianStyle& s) {
    // The northern back is red with a gold trellis, the southern one blue with white.
    const QColor base = s.piacentine ? s.redDark : s.blueDark;
    const QColor tile = s.piacentine ? s.red : s.blue;
    const QColor line = s.piacentine ? s.gold : s.steelLight;
    return RenderSupersampled(s.width, s.height, s.paper, [&](QPainter& p) {
        const QRectF card(0, 0, s.width, s.height);
        p.setPen(Outline(QColor(0x80, 0x80, 0x80), 0.7));
        p.drawRect(card.adjusted(0.35, 0.35, -0.35, -0.35));
        const QRectF field = card.adjusted(4, 4, -4, -4);
        QPainterPath fieldPath;
        fieldPath.addRoundedRect(field, 2, 2);
        p.fillPath(fieldPath, base);
        p.save();
        p.setClipPath(fieldPath);
        // Diamonds in a trellis, each with a bead at its heart.
        const double step = s.piacentine ? 20.0 : 17.0;
        const QPointF c = card.center();
        // The grid is centred on the card and reaches 60 by 160 units from the middle in the
        // north, 51 by 136 in the south. A field larger than that would show bare base colour at
        // its edges, so a bigger card needs wider ranges.
        for (int i = -6; i <= 6; ++i) {
            for (int j = -16; j <= 16; ++j) {
                // Keeping the even sums leaves a staggered lattice in which neighbours sit half a
                // step away both across and down. Comparing with 0 also works for negative sums,
                // whose remainder may be -1.
                if ((i + j) % 2 != 0) continue;
                const QPointF q = c + QPointF(i * step / 2, j * step / 2);
                QPainterPath d;
                // The tips stop 1.2 units short of half a step, so base colour shows as a band
                // between the tiles.
                d.moveTo(q + QPointF(0, -step / 2 + 1.2));
                d.lineTo(q + QPointF(step / 2 - 1.2, 0));
                d.lineTo(q + QPointF(0, step / 2 - 1.2));
                d.lineTo(q + QPointF(-step / 2 + 1.2, 0));
                d.closeSubpath();
                FillOutlined(p, d, tile, Outline(line, 0.6));
                QPainterPath heart;
                heart.moveTo(q + QPointF(0, -2.2));
                heart.lineTo(q + QPointF(2.2, 0));
                heart.lineTo(q + QPointF(0, 2.2));
                heart.lineTo(q + QPointF(-2.2, 0));
                heart.closeSubpath();
                p.fillPath(heart, line);
            }
        }
        // Ends the clip to the rounded field, so that the southern frame line, which lies outside
        // that field, can be drawn.
        p.restore();
        p.setPen(Outline(line, 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(field.adjusted(1.6, 1.6, -1.6, -1.6), 1.5, 1.5);
        if (!s.piacentine) {
            p.setPen(Outline(s.frame, 0.9));
            p.drawRect(card.adjusted(2.2, 2.2, -2.2, -2.2));
        }
        // Central medallion with the house's coin.
        QPainterPath medal;
        // The medallion is sized by the card's width in both directions. The coin's radius of 0.17
        // stays inside the inner oval, whose smaller half-axis is 0.23.
        medal.addEllipse(c, s.width * 0.27, s.width * 0.36);
        FillOutlined(p, medal, s.paper, Outline(line, 1.2));
        QPainterPath inner;
        inner.addEllipse(c, s.width * 0.23, s.width * 0.32);
        p.strokePath(inner, Outline(base, 0.6));
        DrawCoin(p, s, c, s.width * 0.17);
    });
}

}  // namespace trivo::art
