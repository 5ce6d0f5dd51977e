#include "tools/resmaker/CardArtItalian.h"

#include <QLinearGradient>
#include <cmath>
#include <vector>

#include "tools/resmaker/CardArtCanvas.h"
#include "tools/resmaker/CardArtFigures.h"
#include "tools/resmaker/CardArtSigns.h"

namespace trivo::art {

namespace {

constexpr double kPi = 3.14159265358979323846;

ItalianSuit SuitOf(int code) { return ItalianSuit((code - 1) / 10 + 1); }
int RankOf(int code) { return code % 10 == 0 ? 10 : code % 10; }

QPointF At(const QRectF& area, double fx, double fy) {
    return QPointF(area.left() + area.width() * fx, area.top() + area.height() * fy);
}

// Where coins and cups sit, as fractions of the pip area. The two styles share the classic
// grid but differ in the odd counts: the northern deck stacks them, the southern one staggers.
std::vector<QPointF> RoundPipLayout(bool piacentine, int rank) {
    const double l = 0.27, r = 0.73;
    switch (rank) {
        case 2: return piacentine ? std::vector<QPointF>{{0.5, 0.25}, {0.5, 0.75}}
                                  : std::vector<QPointF>{{0.5, 0.26}, {0.5, 0.74}};
        case 3:
            return piacentine ? std::vector<QPointF>{{0.5, 0.17}, {0.5, 0.5}, {0.5, 0.83}}
                              : std::vector<QPointF>{{0.28, 0.2}, {0.5, 0.5}, {0.72, 0.8}};
        case 4: return {{l, 0.25}, {r, 0.25}, {l, 0.75}, {r, 0.75}};
        case 5: return {{l, 0.2}, {r, 0.2}, {0.5, 0.5}, {l, 0.8}, {r, 0.8}};
        case 6: return {{l, 0.17}, {r, 0.17}, {l, 0.5}, {r, 0.5}, {l, 0.83}, {r, 0.83}};
        case 7:
            return piacentine ? std::vector<QPointF>{{l, 0.13}, {r, 0.13}, {0.5, 0.32}, {l, 0.51},
                                                     {r, 0.51}, {l, 0.86}, {r, 0.86}}
                              : std::vector<QPointF>{{l, 0.15}, {r, 0.15}, {l, 0.5}, {0.5, 0.5},
                                                     {r, 0.5}, {l, 0.85}, {r, 0.85}};
        default: return {{0.5, 0.5}};
    }
}

double RoundPipSize(const ItalianStyle& s, ItalianSuit suit, int rank) {
    const bool cup = suit == ItalianSuit::Cups;
    const double tall = s.pipArea.height();
    const double wide = s.pipArea.width();
    switch (rank) {
        case 2: return cup ? tall * 0.36 : wide * 0.56;
        case 3: return cup ? tall * 0.29 : (s.piacentine ? wide * 0.56 : wide * 0.48);
        case 4: return cup ? tall * 0.34 : wide * 0.45;
        case 5: return cup ? tall * 0.27 : wide * 0.42;
        case 6: return cup ? tall * 0.27 : wide * 0.42;
        case 7: return cup ? (s.piacentine ? tall * 0.22 : tall * 0.25) : wide * 0.40;
        default: return cup ? tall * 0.56 : wide * 0.84;
    }
}

void DrawRoundPips(QPainter& p, const ItalianStyle& s, ItalianSuit suit, int rank) {
    const double size = RoundPipSize(s, suit, rank);
    for (const QPointF& f : RoundPipLayout(s.piacentine, rank))
        DrawSign(p, s, suit, At(s.pipArea, f.x(), f.y()), size);
}

// Swords and batons cross through the middle of the card: pairs lean left and right,
// an odd one stands upright in front.
void DrawLongPips(QPainter& p, const ItalianStyle& s, ItalianSuit suit, int rank) {
    const QPointF c = s.pipArea.center();
    const double length = s.pipArea.height() * (suit == ItalianSuit::Swords ? 0.98 : 0.94);
    const int pairs = rank / 2;
    const bool upright = rank % 2 == 1;

    if (suit == ItalianSuit::Swords && s.piacentine) {
        // Northern swords: bowed blades interlaced into a lens, nested pair by pair.
        for (int k = pairs; k >= 1; --k) {
            const double bow = 0.06 + 0.075 * (k - 1) + (pairs == 1 ? 0.05 : 0.0);
            const double shift = length * (0.03 + 0.05 * (k - 1));
            DrawSword(p, s, c + QPointF(shift, 0), length, 0, -bow);
            DrawSword(p, s, c - QPointF(shift, 0), length, 0, bow);
        }
        if (upright) DrawSword(p, s, c, length, 0, 0);
        return;
    }

    // A fan through the centre.
    const double spread = suit == ItalianSuit::Swords ? 34.0 : 30.0;
    std::vector<double> angles;
    for (int k = 1; k <= pairs; ++k) {
        const double a = pairs == 1 ? spread * 0.75 : spread * (upright ? k : k - 0.5) /
                                                          (upright ? pairs : pairs - 0.5);
        angles.push_back(-a);
        angles.push_back(a);
    }
    if (upright) angles.push_back(0);
    for (double a : angles) DrawSign(p, s, suit, c, length, a);
}

void DrawAce(QPainter& p, const ItalianStyle& s, ItalianSuit suit) {
    const QRectF& a = s.pipArea;
    const QPointF c = a.center();
    switch (suit) {
        case ItalianSuit::Coins: {
            // A large coin in a laurel wreath.
            const double r = a.width() * 0.46;
            p.save();
            for (int side : {-1, 1}) {
                for (int i = 0; i < 7; ++i) {
                    const double ang = (90 + side * (25 + i * 20)) * kPi / 180;
                    const QPointF q = c + QPointF(std::cos(ang) * (r + 2.5), std::sin(ang) * (r + 2.5));
                    p.save();
                    p.translate(q);
                    p.rotate(ang * 180 / kPi + side * 90 + 180);
                    QPainterPath leaf;
                    leaf.moveTo(0, 0);
                    leaf.quadTo(2.2, -2.5, 0, -6);
                    leaf.quadTo(-2.2, -2.5, 0, 0);
                    FillOutlined(p, leaf, s.green, Outline(s.greenDark, 0.35));
                    p.restore();
                }
            }
            p.restore();
            DrawCoin(p, s, c, r);
            break;
        }
        case ItalianSuit::Cups: DrawCup(p, s, c, a.height() * 0.55); break;
        case ItalianSuit::Swords: {
            DrawSword(p, s, c, a.height() * 0.98, 0, 0);
            // A ribbon wound round the blade.
            QPainterPath ribbon;
            const double y = c.y() - a.height() * 0.12;
            ribbon.moveTo(c.x() - a.width() * 0.42, y + 4);
            ribbon.cubicTo(c.x() - a.width() * 0.2, y - 6, c.x() + a.width() * 0.2, y + 8,
                           c.x() + a.width() * 0.42, y - 2);
            FillOutlined(p, StrokeArea(ribbon, 3.6, Qt::FlatCap), s.red, Outline(s.ink, 0.45));
            break;
        }
        case ItalianSuit::Clubs: {
            DrawClub(p, s, c, a.height() * 0.92, 0);
            break;
        }
    }
}

void DrawFrame(QPainter& p, const ItalianStyle& s) {
    const QRectF card(0, 0, s.width, s.height);
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(0x80, 0x80, 0x80), 0.7));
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
        case ItalianSuit::Coins: return s.goldDark.darker(130);
        case ItalianSuit::Cups: return s.redDark;
        case ItalianSuit::Swords: return s.blueDark;
        case ItalianSuit::Clubs: return s.greenDark;
    }
    return s.ink;
}

// The rank in two opposite corners, so it reads from either end and when cards overlap.
void DrawIndex(QPainter& p, const ItalianStyle& s, ItalianSuit suit, int rank) {
    const QString text = QString::number(rank);
    const double cap = s.piacentine ? 8.0 : 7.5;
    const QPainterPath glyphs = TextPath(text, cap, s.piacentine, rank == 10 ? 0.78 : 1.0);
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
            box.addRect(QRectF(x - 1.0, y - 1.0, std::max(w, 5.0) + 2.0, cap + 2.0));
            FillOutlined(p, box, s.paper, Outline(s.frame, 0.4));
        }
        p.translate(x + (std::max(w, 5.0) - w) / 2, y + cap);
        p.fillPath(glyphs, IndexColour(s, suit));
        p.restore();
    }
}

}  // namespace

QImage DrawItalianFace(const ItalianStyle& s, int code) {
    const ItalianSuit suit = SuitOf(code);
    const int rank = RankOf(code);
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
    const QColor base = s.piacentine ? s.redDark : s.blueDark;
    const QColor line = s.piacentine ? s.gold : s.steelLight;
    const QColor accent = s.piacentine ? s.red : s.blue;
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
        // A lattice of diamonds with a dot in each.
        const double step = s.piacentine ? 7.0 : 8.0;
        p.setPen(Outline(accent, 1.6));
        for (double d = -s.height; d < s.width + s.height; d += step) {
            p.drawLine(QPointF(d, 0), QPointF(d + s.height, s.height));
            p.drawLine(QPointF(d, 0), QPointF(d - s.height, s.height));
        }
        p.setPen(Outline(line, 0.5));
        for (double d = -s.height; d < s.width + s.height; d += step) {
            p.drawLine(QPointF(d, 0), QPointF(d + s.height, s.height));
            p.drawLine(QPointF(d, 0), QPointF(d - s.height, s.height));
        }
        p.restore();
        p.setPen(Outline(line, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(field.adjusted(1.5, 1.5, -1.5, -1.5), 1.5, 1.5);
        // Central medallion.
        const QPointF c = card.center();
        QPainterPath medal;
        medal.addEllipse(c, s.width * 0.26, s.width * 0.34);
        FillOutlined(p, medal, s.paper, Outline(line, 1.0));
        DrawCoin(p, s, c, s.width * 0.17);
    });
}

}  // namespace trivo::art
