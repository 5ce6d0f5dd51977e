// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/resmaker/CardArtFigures.h"

#include <QLinearGradient>
#include <cmath>

#include "tools/resmaker/CardArtCanvas.h"
#include "tools/resmaker/CardArtSigns.h"

namespace trivo::art {

namespace {

// Figures are designed in a box 100 units wide and 200 tall, feet on y = 198.
constexpr double kBoxW = 100.0;
constexpr double kBoxH = 200.0;

struct Dress {
    QColor main, mainDark, second, secondDark, hoseA, hoseB, trim;
};

// Each suit dresses its figures differently so the twelve face cards do not repeat.
Dress DressFor(const ItalianStyle& s, ItalianSuit suit) {
    switch (suit) {
        case ItalianSuit::Coins:
            return {s.red, s.redDark, s.blue, s.blueDark, s.blue, s.gold, s.gold};
        case ItalianSuit::Cups:
            return {s.blue, s.blueDark, s.red, s.redDark, s.red, s.green, s.gold};
        case ItalianSuit::Swords:
            return {s.green, s.greenDark, s.red, s.redDark, s.gold, s.red, s.gold};
        case ItalianSuit::Clubs:
            return {s.gold, s.goldDark, s.green, s.greenDark, s.green, s.red, s.red};
    }
    return {s.red, s.redDark, s.blue, s.blueDark, s.blue, s.gold, s.gold};
}

void EnterBox(QPainter& p, QRectF area) {
    const double scale = std::min(area.width() / kBoxW, area.height() / kBoxH);
    p.translate(area.center().x() - kBoxW * scale / 2, area.bottom() - kBoxH * scale);
    p.scale(scale, scale);
}

QPainterPath Ellipse(QPointF c, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

QPainterPath Poly(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& q : points) {
        if (first)
            path.moveTo(q);
        else
            path.lineTo(q);
        first = false;
    }
    path.closeSubpath();
    return path;
}

QPen Ink(const ItalianStyle& s) { return Outline(s.ink, 0.5); }

void DrawHand(QPainter& p, const ItalianStyle& s, QPointF c) {
    FillOutlined(p, Ellipse(c, 4.2, 4.0), s.flesh, Ink(s));
}

// Head with face, hair and ears; `beard` for the king. Head centre at c, radius about 11.
void DrawHead(QPainter& p, const ItalianStyle& s, QPointF c, bool beard, bool fairHair,
              bool grey = false) {
    const QColor hair = grey ? QColor(0xe4, 0xe4, 0xe8) : (fairHair ? s.hairLight : s.hairDark);
    // Hair falling to the neck behind the face.
    QPainterPath back;
    back.moveTo(c + QPointF(-12, -4));
    back.cubicTo(c + QPointF(-15, 8), c + QPointF(-13, 16), c + QPointF(-9, 18));
    back.lineTo(c + QPointF(9, 18));
    back.cubicTo(c + QPointF(13, 16), c + QPointF(15, 8), c + QPointF(12, -4));
    back.closeSubpath();
    FillOutlined(p, back, hair, Ink(s));
    // Neck.
    FillOutlined(
        p,
        Poly({c + QPointF(-4.5, 8), c + QPointF(4.5, 8), c + QPointF(5, 18), c + QPointF(-5, 18)}),
        s.fleshShade, Ink(s));
    // Face.
    QRadialGradient skin(c + QPointF(-3, -3), 14);
    skin.setColorAt(0, s.flesh.lighter(106));
    skin.setColorAt(1, s.flesh);
    FillOutlined(p, Ellipse(c, 9.5, 11.5), skin, Ink(s));
    // Eyes, brows, nose, mouth and cheeks, scaled for a face a few pixels tall.
    p.setPen(Qt::NoPen);
    p.setBrush(s.ink);
    p.drawEllipse(c + QPointF(-3.6, -1.2), 1.35, 1.5);
    p.drawEllipse(c + QPointF(3.6, -1.2), 1.35, 1.5);
    p.setBrush(QColor(0xe8, 0x80, 0x70));
    p.drawEllipse(c + QPointF(-5.5, 4), 2.0, 1.4);
    p.drawEllipse(c + QPointF(5.5, 4), 2.0, 1.4);
    p.setPen(Outline(s.fleshShade.darker(140), 0.4));
    p.drawLine(c + QPointF(0, 0), c + QPointF(0.8, 3.5));
    p.setPen(Outline(s.redDark, 0.45));
    p.drawLine(c + QPointF(-2.2, 6.8), c + QPointF(2.2, 6.8));
    if (beard) {
        QPainterPath b;
        b.moveTo(c + QPointF(-9.2, 1));
        b.cubicTo(c + QPointF(-9, 12), c + QPointF(-5, 20), c + QPointF(0, 22));
        b.cubicTo(c + QPointF(5, 20), c + QPointF(9, 12), c + QPointF(9.2, 1));
        b.cubicTo(c + QPointF(6, 9), c + QPointF(3, 5.5), c + QPointF(0, 5.5));
        b.cubicTo(c + QPointF(-3, 5.5), c + QPointF(-6, 9), c + QPointF(-9.2, 1));
        FillOutlined(p, b, hair, Ink(s));
        p.setPen(Outline(s.redDark, 0.45));
        p.drawLine(c + QPointF(-1.8, 8.2), c + QPointF(1.8, 8.2));
    }
    // Fringe over the forehead.
    QPainterPath fringe;
    fringe.moveTo(c + QPointF(-10, -2));
    fringe.cubicTo(c + QPointF(-10, -12), c + QPointF(10, -12), c + QPointF(10, -2));
    fringe.cubicTo(c + QPointF(6, -7), c + QPointF(-6, -7), c + QPointF(-10, -2));
    FillOutlined(p, fringe, hair, Ink(s));
}

void DrawCrown(QPainter& p, const ItalianStyle& s, QPointF c) {
    // Band resting on the brow, five points topped with pearls.
    QPainterPath crown;
    crown.moveTo(c + QPointF(-11, -6));
    crown.lineTo(c + QPointF(-12.5, -20));
    crown.lineTo(c + QPointF(-7, -13));
    crown.lineTo(c + QPointF(-3.5, -23));
    crown.lineTo(c + QPointF(0, -14));
    crown.lineTo(c + QPointF(3.5, -23));
    crown.lineTo(c + QPointF(7, -13));
    crown.lineTo(c + QPointF(12.5, -20));
    crown.lineTo(c + QPointF(11, -6));
    crown.closeSubpath();
    QLinearGradient g(c + QPointF(-12, 0), c + QPointF(12, 0));
    g.setColorAt(0, s.goldDark);
    g.setColorAt(0.4, s.goldLight);
    g.setColorAt(1, s.gold);
    FillOutlined(p, crown, g, Ink(s));
    QPainterPath band;
    band.addRect(QRectF(c.x() - 11.5, c.y() - 10, 23, 4.5));
    FillOutlined(p, band, s.gold, Ink(s));
    FillOutlined(p, Ellipse(c + QPointF(0, -7.7), 1.8, 1.6), s.red, Outline(s.ink, 0.35));
    FillOutlined(p, Ellipse(c + QPointF(-6.5, -7.7), 1.4, 1.3), s.blue, Outline(s.ink, 0.35));
    FillOutlined(p, Ellipse(c + QPointF(6.5, -7.7), 1.4, 1.3), s.blue, Outline(s.ink, 0.35));
    for (double x : {-12.5, -3.5, 3.5, 12.5})
        FillOutlined(p, Ellipse(c + QPointF(x, x == -3.5 || x == 3.5 ? -24 : -21), 1.6, 1.6),
                     s.white, Outline(s.ink, 0.35));
}

void DrawCap(QPainter& p, const ItalianStyle& s, QPointF c, const Dress& d) {
    // A soft beret tilted over one ear, with a feather.
    QPainterPath feather;
    feather.moveTo(c + QPointF(4, -12));
    feather.cubicTo(c + QPointF(14, -26), c + QPointF(24, -24), c + QPointF(27, -16));
    feather.cubicTo(c + QPointF(20, -20), c + QPointF(12, -16), c + QPointF(6, -9));
    feather.closeSubpath();
    FillOutlined(p, feather, s.white, Ink(s));
    QPainterPath cap;
    cap.moveTo(c + QPointF(-13, -5));
    cap.cubicTo(c + QPointF(-16, -16), c + QPointF(-2, -21), c + QPointF(10, -17));
    cap.cubicTo(c + QPointF(17, -14), c + QPointF(16, -7), c + QPointF(11, -6));
    cap.cubicTo(c + QPointF(4, -10), c + QPointF(-6, -9), c + QPointF(-13, -5));
    FillOutlined(p, cap, d.second, Ink(s));
    QPainterPath brim;
    brim.moveTo(c + QPointF(-12.5, -5.5));
    brim.cubicTo(c + QPointF(-6, -9.5), c + QPointF(4, -10.5), c + QPointF(11.5, -6.5));
    FillOutlined(p, StrokeArea(brim, 2.4), d.trim, Ink(s));
}

// The sign held in a hand: coins and cups shown in front at the hand, swords upright from it,
// batons resting on the shoulder.
void DrawHeldSign(QPainter& p, const ItalianStyle& s, ItalianSuit suit, QPointF hand, double reach,
                  int outward = 1) {
    switch (suit) {
        case ItalianSuit::Coins:
            DrawCoin(p, s, hand + QPointF(0, -11), 12.5);
            break;
        case ItalianSuit::Cups:
            DrawCup(p, s, hand + QPointF(0, -13), 30);
            break;
        case ItalianSuit::Swords:
            // Held by the grip, which sits 0.38 of the length below the middle.
            DrawSword(p, s, hand + QPointF(0, -reach * 0.38), reach, 0, s.swordBend * 0.6);
            break;
        case ItalianSuit::Clubs:
            // Held low on the handle, leaning out away from the head.
            DrawClub(p, s, hand + QPointF(outward * reach * 0.05, -reach * 0.33), reach,
                     outward * 9);
            break;
    }
}

bool HoldsInFront(ItalianSuit suit) {
    return suit == ItalianSuit::Coins || suit == ItalianSuit::Cups;
}

}  // namespace

void DrawKnave(QPainter& p, const ItalianStyle& s, ItalianSuit suit, QRectF area) {
    const Dress d = DressFor(s, suit);
    p.save();
    EnterBox(p, area);
    const QPen ink = Ink(s);
    const bool tall = s.piacentine;
    const double hip = tall ? 128 : 124;

    // A short cape hanging from the left shoulder.
    QPainterPath cape;
    cape.moveTo(34, 66);
    cape.cubicTo(20, 80, 16, 120, 18, hip + 18);
    cape.lineTo(34, hip + 10);
    cape.lineTo(40, 70);
    cape.closeSubpath();
    FillOutlined(p, cape, d.second, ink);

    // Legs in parti-coloured hose, and shoes.
    FillOutlined(p, Poly({{39, hip}, {49, hip}, {47.5, 188}, {41, 188}}), d.hoseA, ink);
    FillOutlined(p, Poly({{51, hip}, {61, hip}, {59, 188}, {52.5, 188}}), d.hoseB, ink);
    FillOutlined(p, Ellipse({41.5, 192}, 7.5, 4.2), s.ink, ink);
    FillOutlined(p, Ellipse({58.5, 192}, 7.5, 4.2), s.ink, ink);

    // Tunic, flaring to a scalloped hem, with belt and trims.
    QPainterPath tunic;
    tunic.moveTo(36, 62);
    tunic.lineTo(64, 62);
    tunic.cubicTo(70, 80, 72, 110, 77, hip + 8);
    for (int i = 0; i < 6; ++i) {
        const double x0 = 77 - i * 9;
        tunic.quadTo(x0 - 4.5, hip + 14, x0 - 9, hip + 8);
    }
    tunic.cubicTo(28, 110, 30, 80, 36, 62);
    QLinearGradient cloth(20, 0, 80, 0);
    cloth.setColorAt(0, d.mainDark);
    cloth.setColorAt(0.35, d.main.lighter(115));
    cloth.setColorAt(1, d.main);
    FillOutlined(p, tunic, cloth, ink);
    p.save();
    p.setClipPath(tunic);
    p.fillRect(QRectF(20, 100, 60, 6), d.trim);
    p.strokePath(Poly({{20, 100}, {80, 100}, {80, 106}, {20, 106}}), Outline(s.ink, 0.4));
    p.fillRect(QRectF(47.5, 60, 5, 40), d.trim);
    p.restore();
    FillOutlined(p, Ellipse({50, 103}, 3.2, 3.2), s.goldLight, ink);

    // The free arm rests on the hip.
    DrawLimb(p, {36, 68}, {24, 90}, {34, 102}, 9.5, d.second, ink);
    DrawHand(p, s, {35, 102});

    // Ruff collar and head.
    DrawHead(p, s, {50, 42}, false, suit != ItalianSuit::Swords);
    FillOutlined(p, Ellipse({50, 62}, 13, 4.5), s.white, ink);
    DrawCap(p, s, {50, 42}, d);

    // The sign arm, then the sign over it.
    const QPointF hand = HoldsInFront(suit) ? QPointF(72, 86) : QPointF(72, 100);
    DrawLimb(p, {64, 68}, {76, 84}, hand + QPointF(0, 3), 9.5, d.second, ink);
    if (!HoldsInFront(suit)) DrawHeldSign(p, s, suit, hand, tall ? 104 : 98);
    DrawHand(p, s, hand);
    if (HoldsInFront(suit)) DrawHeldSign(p, s, suit, hand, 0);
    p.restore();
}

void DrawKing(QPainter& p, const ItalianStyle& s, ItalianSuit suit, QRectF area) {
    const Dress d = DressFor(s, suit);
    p.save();
    EnterBox(p, area);
    const QPen ink = Ink(s);

    // Mantle, open at the front, lined with ermine.
    QPainterPath mantle;
    mantle.moveTo(33, 64);
    mantle.cubicTo(20, 90, 12, 150, 10, 194);
    mantle.lineTo(90, 194);
    mantle.cubicTo(88, 150, 80, 90, 67, 64);
    mantle.closeSubpath();
    QLinearGradient m(10, 0, 90, 0);
    m.setColorAt(0, d.secondDark);
    m.setColorAt(0.4, d.second.lighter(112));
    m.setColorAt(1, d.secondDark);
    FillOutlined(p, mantle, m, ink);

    // Robe to the feet.
    QPainterPath robe;
    robe.moveTo(38, 64);
    robe.lineTo(62, 64);
    robe.cubicTo(68, 110, 72, 160, 74, 194);
    robe.lineTo(26, 194);
    robe.cubicTo(28, 160, 32, 110, 38, 64);
    QLinearGradient r(26, 0, 74, 0);
    r.setColorAt(0, d.mainDark);
    r.setColorAt(0.4, d.main.lighter(115));
    r.setColorAt(1, d.main);
    FillOutlined(p, robe, r, ink);
    p.save();
    p.setClipPath(robe);
    // Gold band down the front and round the hem, and a belt.
    p.fillRect(QRectF(46, 60, 8, 140), d.trim);
    p.fillRect(QRectF(20, 184, 60, 10), d.trim);
    p.fillRect(QRectF(20, 106, 60, 5), s.goldDark);
    p.restore();
    p.strokePath(robe, ink);
    p.setPen(Outline(s.ink, 0.35));
    p.drawLine(QPointF(46, 64), QPointF(46, 184));
    p.drawLine(QPointF(54, 64), QPointF(54, 184));
    // Ermine edges of the mantle.
    for (int side : {-1, 1}) {
        QPainterPath edge;
        edge.moveTo(50 + side * 17, 64);
        edge.cubicTo(50 + side * 24, 110, 50 + side * 29, 150, 50 + side * 32, 193);
        FillOutlined(p, StrokeArea(edge, 5, Qt::FlatCap), s.white, ink);
        p.setPen(Qt::NoPen);
        p.setBrush(s.ink);
        for (int i = 0; i < 6; ++i) {
            const double t = (i + 0.5) / 6.0;
            const QPointF q = edge.pointAtPercent(t);
            p.drawEllipse(q, 0.9, 1.4);
        }
    }
    FillOutlined(p, Ellipse({38, 195}, 6.5, 3.5), s.ink, ink);
    FillOutlined(p, Ellipse({62, 195}, 6.5, 3.5), s.ink, ink);

    // The left hand gathers the mantle.
    DrawLimb(p, {37, 70}, {26, 92}, {36, 110}, 10, d.main, ink);
    DrawHand(p, s, {37, 110});

    // Ermine collar, bearded head, crown.
    // One king is old and grey, one fair, two dark.
    DrawHead(p, s, {50, 44}, true, suit == ItalianSuit::Clubs, suit == ItalianSuit::Cups);
    FillOutlined(p, Ellipse({50, 65}, 15, 5), s.white, ink);
    p.setPen(Qt::NoPen);
    p.setBrush(s.ink);
    for (int i = -2; i <= 2; ++i) p.drawEllipse(QPointF(50 + i * 5.5, 65), 0.9, 1.3);
    DrawCrown(p, s, {50, 42});

    const QPointF hand = HoldsInFront(suit) ? QPointF(71, 88) : QPointF(72, 104);
    DrawLimb(p, {63, 70}, {76, 86}, hand + QPointF(0, 3), 10, d.main, ink);
    if (!HoldsInFront(suit)) DrawHeldSign(p, s, suit, hand, s.piacentine ? 104 : 98);
    DrawHand(p, s, hand);
    if (HoldsInFront(suit)) DrawHeldSign(p, s, suit, hand, 0);
    p.restore();
}

void DrawKnight(QPainter& p, const ItalianStyle& s, ItalianSuit suit, QRectF area) {
    const Dress d = DressFor(s, suit);
    p.save();
    EnterBox(p, area);
    const QPen ink = Ink(s);

    // The horse's coat changes with the suit.
    QColor coat, coatDark, mane;
    switch (suit) {
        case ItalianSuit::Coins:
            coat = QColor(0xf4, 0xf0, 0xe6);
            coatDark = QColor(0xbc, 0xb4, 0xa6);
            mane = s.hairLight;
            break;
        case ItalianSuit::Cups:
            coat = QColor(0x9a, 0x5a, 0x2c);
            coatDark = QColor(0x5c, 0x32, 0x14);
            mane = s.ink;
            break;
        case ItalianSuit::Swords:
            coat = QColor(0xc8, 0xc8, 0xcc);
            coatDark = QColor(0x80, 0x80, 0x88);
            mane = QColor(0x50, 0x50, 0x58);
            break;
        case ItalianSuit::Clubs:
            coat = QColor(0xd0, 0x88, 0x3c);
            coatDark = QColor(0x8a, 0x50, 0x1c);
            mane = QColor(0xf0, 0xe0, 0xb0);
            break;
    }
    const double g = 196;  // ground

    // Far legs first, in shade: the far foreleg lifted in a prance.
    DrawLimb(p, {36, 148}, {40, 172}, {37, g - 3}, 6.5, coatDark, ink);
    DrawLimb(p, {68, 146}, {84, 160}, {82, g - 16}, 6.5, coatDark, ink);
    FillOutlined(p, Ellipse({37, g - 1}, 4.2, 2.6), s.ink, ink);
    FillOutlined(p, Ellipse({82.5, g - 14}, 3.8, 2.6), s.ink, ink);
    // Tail.
    QPainterPath tail(QPointF(16, 128));
    tail.cubicTo(4, 138, 4, 160, 10, 178);
    FillOutlined(p, StrokeArea(tail, 7), mane, ink);
    // Body, neck and head in one outline.
    QPainterPath horse;
    horse.moveTo(20, 124);
    horse.cubicTo(30, 118, 44, 126, 60, 120);    // back to the withers
    horse.cubicTo(70, 112, 76, 96, 82, 88);      // crest of the neck
    horse.cubicTo(86, 84, 92, 86, 95, 92);       // poll and forehead
    horse.cubicTo(99, 100, 103, 108, 101, 113);  // face down to the muzzle
    horse.cubicTo(99, 117, 94, 118, 91, 114);    // lips and chin
    horse.cubicTo(88, 111, 84, 110, 82, 112);    // throat
    horse.cubicTo(80, 122, 80, 132, 80, 142);    // front of the neck to the chest
    horse.cubicTo(78, 152, 70, 156, 60, 156);    // chest to belly
    horse.cubicTo(48, 158, 36, 158, 26, 152);    // belly to the stifle
    horse.cubicTo(16, 150, 12, 140, 14, 132);    // hindquarters
    horse.cubicTo(15, 128, 17, 126, 20, 124);
    QLinearGradient hide(0, 110, 0, 160);
    hide.setColorAt(0, coat.lighter(108));
    hide.setColorAt(0.6, coat);
    hide.setColorAt(1, coatDark);
    FillOutlined(p, horse, hide, ink);
    FillOutlined(p, Poly({{84, 90}, {85, 78}, {90, 88}}), coat, ink);  // ear
    p.setPen(Qt::NoPen);
    p.setBrush(s.ink);
    p.drawEllipse(QPointF(91, 97), 1.5, 1.5);
    p.drawEllipse(QPointF(98.5, 111), 1.0, 0.8);  // nostril
    // Mane along the crest.
    QPainterPath maneLine(QPointF(84, 86));
    maneLine.cubicTo(78, 94, 72, 108, 62, 120);
    FillOutlined(p, StrokeArea(maneLine, 5.5), mane, ink);
    // Bridle and reins.
    p.setPen(Outline(s.redDark, 0.7));
    p.drawLine(QPointF(86, 90), QPointF(98, 112));
    p.drawLine(QPointF(86, 102), QPointF(99, 104));
    p.drawLine(QPointF(96, 110), QPointF(60, 114));
    // Near legs with knees and hocks.
    DrawLimb(p, {72, 148}, {75, 170}, {72, g - 3}, 7, coat, ink);
    DrawLimb(p, {24, 146}, {18, 170}, {26, g - 3}, 7.5, coat, ink);
    for (QPointF hoof : {QPointF(72, g - 1), QPointF(26, g - 1)})
        FillOutlined(p, Ellipse(hoof, 4.5, 2.7), s.ink, ink);

    // Saddle cloth with a fringe.
    QPainterPath cloth = Poly({{34, 124}, {62, 124}, {64, 152}, {32, 152}});
    FillOutlined(p, cloth, d.second, ink);
    p.setPen(Outline(d.trim, 1.2));
    p.drawLine(QPointF(33, 149), QPointF(63, 149));

    // Rider, sitting back over the saddle: leg along the flank, body, rein hand.
    p.save();
    p.translate(-5, 0);
    DrawLimb(p, {50, 124}, {56, 140}, {52, 158}, 8, d.hoseA, ink);
    FillOutlined(p, Ellipse({54, 161}, 6, 3.2), s.ink, ink);
    QPainterPath torso;
    torso.moveTo(40, 94);
    torso.lineTo(60, 94);
    torso.cubicTo(63, 108, 64, 120, 64, 130);
    torso.lineTo(36, 130);
    torso.cubicTo(36, 120, 37, 108, 40, 94);
    FillOutlined(p, torso, d.main, ink);
    p.fillRect(QRectF(37, 116, 26, 4), d.trim);
    p.strokePath(torso, ink);
    DrawLimb(p, {58, 100}, {64, 114}, {66, 116}, 8, d.main, ink);  // rein hand
    DrawHand(p, s, {67, 116});

    // The sign is raised high behind the head, clear of the horse's.
    const QPointF hand = HoldsInFront(suit) ? QPointF(22, 74) : QPointF(24, 94);
    DrawLimb(p, {40, 99}, {26, 100}, hand + QPointF(0, 3), 8, d.main, ink);
    if (!HoldsInFront(suit)) DrawHeldSign(p, s, suit, hand, 84, -1);
    DrawHand(p, s, hand);
    if (HoldsInFront(suit)) DrawHeldSign(p, s, suit, hand, 0);

    DrawHead(p, s, {50, 76}, false, suit != ItalianSuit::Cups);
    FillOutlined(p, Ellipse({50, 94}, 11, 3.8), s.white, ink);
    DrawCap(p, s, {50, 76}, d);
    p.restore();
    p.restore();
}

}  // namespace trivo::art
