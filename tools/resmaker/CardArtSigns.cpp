// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/resmaker/CardArtSigns.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "tools/resmaker/CardArtCanvas.h"

namespace trivo::art {

namespace {

// Paints the suit signs and laurel sprigs as vector shapes coloured from an ItalianStyle. DrawSign
// passes one size on to the painter for the suit, while the other functions can be called directly
// for finer control. Cups, swords and batons are built in a local system where the whole sign is
// about one unit tall, and the painter's transform gives them place, lean and size; coins and
// laurels are built in the caller's units. Parts are layered from back to front, and each painter
// restores the state it changes with save and restore.
constexpr double kPi = 3.14159265358979323846;

QPointF Polar(QPointF c, double r, double degrees) {
    // With y running down the picture, growing angles turn clockwise, starting from the right.
    const double a = degrees * kPi / 180.0;
    return QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
}

QPainterPath Ellipse(QPointF c, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

}  // namespace

void DrawCoin(QPainter& p, const ItalianStyle& s, QPointF c, double r) {
    p.save();
    const QPen ink = Outline(s.ink, r > 8 ? 0.6 : 0.45);
    // The highlight sits up and to the left of the centre, so the coin looks lit from there. The
    // far rim is about 1.53 r from it, just past the gradient's 1.5 r, and so gets the full dark
    // gold.
    QRadialGradient body(c - QPointF(r * 0.35, r * 0.4), r * 1.5);
    body.setColorAt(0.0, s.goldLight);
    body.setColorAt(0.45, s.gold);
    body.setColorAt(1.0, s.goldDark);
    FillOutlined(p, Ellipse(c, r, r), body, ink);

    // Raised rim with a ring of beads, then the engraved field.
    p.setPen(Outline(s.goldDark, std::max(0.35, r * 0.05)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.80, r * 0.80);
    // Coins under 6 units get no beads, which would be specks at that size; larger ones get 14,
    // and 24 from a radius of 14. The beads span 0.86 r to 0.95 r, between the engraved ring and
    // the edge.
    if (r >= 6) {
        const int beads = r >= 14 ? 24 : 14;
        p.setPen(Qt::NoPen);
        p.setBrush(s.goldDark);
        for (int i = 0; i < beads; ++i)
            p.drawEllipse(Polar(c, r * 0.905, 360.0 * i / beads), r * 0.045, r * 0.045);
    }

    if (s.piacentine) {
        // An eight-petal rosette in red, petals alternating long and short.
        for (int i = 0; i < 8; ++i) {
            const double len = (i % 2 == 0) ? r * 0.66 : r * 0.50;
            p.save();
            p.translate(c);
            p.rotate(45.0 * i);
            QPainterPath petal;
            petal.moveTo(0, 0);
            petal.cubicTo(len * 0.35, -r * 0.20, len * 0.8, -r * 0.12, len, 0);
            petal.cubicTo(len * 0.8, r * 0.12, len * 0.35, r * 0.20, 0, 0);
            FillOutlined(p, petal, (i % 2 == 0) ? s.red : s.redDark,
                         Outline(s.redDark, std::min(0.35, r * 0.04)));
            p.restore();
        }
        FillOutlined(p, Ellipse(c, r * 0.2, r * 0.2), s.goldLight, Outline(s.redDark, 0.35));
        p.setPen(Qt::NoPen);
        p.setBrush(s.redDark);
        p.drawEllipse(c, r * 0.07, r * 0.07);
    } else {
        // A sun: a blue boss with a ring of short rays.
        p.setPen(Outline(s.goldDark, std::max(0.3, r * 0.045)));
        for (int i = 0; i < 16; ++i)
            p.drawLine(Polar(c, r * 0.42, 22.5 * i + 11.25), Polar(c, r * 0.70, 22.5 * i + 11.25));
        FillOutlined(p, Ellipse(c, r * 0.40, r * 0.40), s.red,
                     Outline(s.redDark, std::min(0.4, r * 0.05)));
        FillOutlined(p, Ellipse(c, r * 0.22, r * 0.22), s.blue,
                     Outline(s.blueDark, std::min(0.35, r * 0.04)));
        p.setPen(Qt::NoPen);
        p.setBrush(s.goldLight);
        p.drawEllipse(c, r * 0.08, r * 0.08);
    }
    p.restore();
}

void DrawCup(QPainter& p, const ItalianStyle& s, QPointF c, double h) {
    p.save();
    p.translate(c);
    // The scale makes h the nominal height. The painted cup is slightly shorter, from -0.465 at
    // the top of the rim to 0.47 at the foot, so h = 40 gives about 37.4 units.
    p.scale(h, h);  // unit height from -0.5 (rim) to 0.5 (foot)
    const QPen ink = Outline(s.ink, h > 20 ? 0.6 : 0.45);
    const double bw = s.piacentine ? 0.34 : 0.30;  // half width of the bowl

    // One gradient spans the bowl and is reused for the foot and stem, so the light falls at the
    // same place on all three. The narrow stem therefore shows just the middle tones.
    QLinearGradient metal(-bw, 0, bw, 0);
    metal.setColorAt(0.0, s.goldDark);
    metal.setColorAt(0.35, s.goldLight);
    metal.setColorAt(0.6, s.gold);
    metal.setColorAt(1.0, s.goldDark);

    // Foot: a bell widening to a flat base.
    QPainterPath foot;
    foot.moveTo(-0.06, 0.26);
    foot.cubicTo(-0.08, 0.36, -0.24, 0.40, -0.26, 0.47);
    foot.lineTo(0.26, 0.47);
    foot.cubicTo(0.24, 0.40, 0.08, 0.36, 0.06, 0.26);
    foot.closeSubpath();
    FillOutlined(p, foot, metal, ink);

    // Stem with a knop.
    QPainterPath stem;
    // The stem overlaps the foot below and the bowl above, so no gap can open at the joints; the
    // bowl is painted later and hides the upper end.
    stem.addRect(QRectF(-0.05, -0.06, 0.10, 0.34));
    FillOutlined(p, stem, metal, ink);
    const QColor knop = s.piacentine ? s.red : s.blue;
    FillOutlined(p, Ellipse(QPointF(0, 0.10), 0.12, 0.055), knop, ink);
    if (!s.piacentine) FillOutlined(p, Ellipse(QPointF(0, -0.04), 0.09, 0.035), s.red, ink);

    // Bowl.
    QPainterPath bowl;
    bowl.moveTo(-bw, -0.40);
    if (s.piacentine) {
        bowl.cubicTo(-bw, -0.12, -0.16, -0.05, 0, -0.05);
        bowl.cubicTo(0.16, -0.05, bw, -0.12, bw, -0.40);
    } else {
        // The southern goblet is deeper and narrower, with a tulip waist.
        bowl.cubicTo(-bw * 0.8, -0.25, -bw * 1.05, -0.10, 0, -0.06);
        bowl.cubicTo(bw * 1.05, -0.10, bw * 0.8, -0.25, bw, -0.40);
    }
    bowl.closeSubpath();
    FillOutlined(p, bowl, metal, ink);

    // Decorated band round the bowl.
    p.save();
    // The strip is a plain rectangle wider than the bowl, and the clip trims it and the beads to
    // the curved sides.
    p.setClipPath(bowl);
    const QColor band = s.piacentine ? s.blue : s.red;
    QPainterPath strip;
    strip.addRect(QRectF(-0.5, -0.30, 1.0, 0.08));
    FillOutlined(p, strip, band, Outline(s.ink, 0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(s.goldLight);
    for (int i = -3; i <= 3; ++i) p.drawEllipse(QPointF(i * 0.09, -0.26), 0.022, 0.022);
    // The clip has to go before the rim is drawn, because half of the rim lies above the bowl's
    // outline and would be cut away.
    p.restore();
    // The band has painted over the inner half of the bowl's outline, so the outline is drawn
    // again.
    p.strokePath(bowl, ink);

    // Rim and the dark opening.
    FillOutlined(p, Ellipse(QPointF(0, -0.40), bw, 0.065), s.goldDark, ink);
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(s.goldDark, s.ink, 0.45));
    p.drawEllipse(QPointF(0, -0.395), bw * 0.82, 0.04);
    p.restore();
}

void DrawSword(QPainter& p, const ItalianStyle& s, QPointF c, double L, double angle, double bend,
               double guardScale) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    // The origin is the middle of the sword's length, so the lean turns it about c and crossed
    // swords given the same centre cross at their middles.
    p.scale(L, L);  // unit length: tip at y = -0.5, pommel at y = +0.5
    const QPen ink = Outline(s.ink, L > 40 ? 0.55 : 0.45);

    // Blade, optionally bowed sideways like a sabre.
    const double base = 0.30;
    const double halfWidth = s.piacentine ? 0.036 : 0.032;
    auto spine = [&](double t) {  // t = 0 at the guard, 1 at the tip
        const double y = base - t * (base + 0.5);
        // The factor 4t(1 - t) is 0 at the guard and tip and 1 halfway, so bend is the greatest
        // sideways shift as a fraction of the length: 0.1 on a sword of 50 bows it by 5 units. The
        // tip stays on the axis.
        const double x = bend * 4.0 * t * (1.0 - t);
        return QPointF(x, y);
    };
    QPainterPath blade;
    const int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        // The blade narrows gently up to t = 0.82 and then runs to a point. The factor 0.877 is
        // the width reached there, 1 - 0.15 * 0.82, so the two parts join without a step; at t =
        // 0.875 the width is about 0.61 of the full one, and at 1 it is 0.
        const double w = halfWidth * (t < 0.82 ? 1.0 - 0.15 * t : (1.0 - t) / 0.18 * 0.877);
        const QPointF q = spine(t) + QPointF(-w, 0);
        if (i == 0)
            blade.moveTo(q);
        else
            blade.lineTo(q);
    }
    for (int i = steps; i >= 0; --i) {
        const double t = double(i) / steps;
        // Walks back down the other side with the same width formula; the two must stay equal or
        // the blade becomes lopsided.
        const double w = halfWidth * (t < 0.82 ? 1.0 - 0.15 * t : (1.0 - t) / 0.18 * 0.877);
        blade.lineTo(spine(t) + QPointF(w, 0));
    }
    blade.closeSubpath();
    FillOutlined(p, blade, s.steel, ink);
    // A bright edge and the fuller down the middle follow the bow of the blade.
    QPainterPath edge(spine(0.0) + QPointF(-halfWidth * 0.5, 0));
    QPainterPath fuller(spine(0.02));
    for (int i = 1; i <= 10; ++i) {
        // The bright edge stops at t = 0.8, before the point begins to narrow at 0.82; beyond
        // that, its fixed offset would carry it out of the blade. The fuller stops at 0.72.
        edge.lineTo(spine(0.8 * i / 10.0) + QPointF(-halfWidth * 0.5, 0));
        fuller.lineTo(spine(0.02 + 0.7 * i / 10.0));
    }
    p.strokePath(edge, Outline(s.steelLight, L > 40 ? 0.7 : 0.45));
    p.strokePath(fuller, Outline(s.steelDark, L > 40 ? 0.4 : 0.3));

    // Guard with quillons curling towards the tip.
    const QColor guardColour = s.gold;
    QPainterPath guard;
    // guardScale changes how far the quillons reach but not their thickness, and the end balls
    // follow because they are placed at the same gw.
    const double gw = (s.piacentine ? 0.15 : 0.13) * guardScale;
    guard.moveTo(-gw, base - 0.05);
    guard.quadTo(-gw * 0.6, base + 0.02, 0, base + 0.01);
    guard.quadTo(gw * 0.6, base + 0.02, gw, base - 0.05);
    FillOutlined(p, StrokeArea(guard, 0.035), guardColour, ink);
    FillOutlined(p, Ellipse(QPointF(-gw, base - 0.055), 0.026, 0.026), s.goldLight, ink);
    FillOutlined(p, Ellipse(QPointF(gw, base - 0.055), 0.026, 0.026), s.goldLight, ink);

    // Grip bound with cord, and the pommel.
    QPainterPath grip;
    // The grip starts inside the guard's stroke and ends under the pommel, which is painted last,
    // so both joints are covered.
    grip.addRoundedRect(QRectF(-0.028, base + 0.02, 0.056, 0.13), 0.02, 0.02);
    FillOutlined(p, grip, s.piacentine ? s.red : s.blue, ink);
    p.setPen(Outline(s.piacentine ? s.redDark : s.blueDark, 0.3));
    for (int i = 1; i <= 3; ++i) {
        const double y = base + 0.02 + i * 0.13 / 4;
        p.drawLine(QPointF(-0.028, y + 0.012), QPointF(0.028, y - 0.012));
    }
    FillOutlined(p, Ellipse(QPointF(0, base + 0.175), 0.04, 0.035), s.gold, ink);
    p.restore();
}

void DrawClub(QPainter& p, const ItalianStyle& s, QPointF c, double L, double angle, double thick) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.scale(L, L);  // unit length: the thick head at y = -0.5, the handle end at +0.5
    const QPen ink = Outline(s.ink, L > 40 ? 0.55 : 0.45);

    auto halfWidth = [&](double y) {  // y from -0.5 to 0.5
        const double t = (0.5 - y);   // 0 at the handle, 1 at the head
        const double top = s.piacentine ? 0.060 : 0.068;
        const double bottom = s.piacentine ? 0.034 : 0.030;
        // The width grows evenly from handle to head, and the sine adds a ripple of 0.006 that
        // repeats about every 0.157 of the length for an uneven, hewn look. Thick multiplies the
        // whole, ripple included. Stubs, knots and rings ask this function for the width too, so
        // they follow the trunk when it changes.
        return (bottom + (top - bottom) * t + 0.006 * std::sin(y * 40.0)) * thick;
    };
    QPainterPath body;
    const int steps = 20;
    for (int i = 0; i <= steps; ++i) {
        const double y = -0.46 + 0.92 * i / steps;
        const QPointF q(-halfWidth(y), y);
        if (i == 0)
            body.moveTo(q);
        else
            body.lineTo(q);
    }
    // The outline goes down the left side, across a narrower flat butt at 0.5, and up the right
    // side; the curve that follows closes it over the head.
    body.lineTo(QPointF(-halfWidth(0.46) * 0.7, 0.5));
    body.lineTo(QPointF(halfWidth(0.46) * 0.7, 0.5));
    for (int i = steps; i >= 0; --i) {
        const double y = -0.46 + 0.92 * i / steps;
        body.lineTo(QPointF(halfWidth(y), y));
    }
    // Rounded head.
    body.cubicTo(QPointF(halfWidth(-0.46), -0.52), QPointF(-halfWidth(-0.46), -0.52),
                 QPointF(-halfWidth(-0.46), -0.46));
    body.closeSubpath();

    // Side stubs where branches were cut off, drawn behind the trunk.
    struct Stub {
        double y;
        int side;
    };
    const Stub stubs[] = {{-0.30, 1}, {-0.12, -1}, {0.08, 1}, {0.26, -1}};
    // The gradient has a fixed width. On a trunk broader than 0.07 to a side, as a large thick can
    // make it, Qt carries the end colours on to the edges.
    QLinearGradient wood(-0.07, 0, 0.07, 0);
    wood.setColorAt(0.0, s.woodDark);
    wood.setColorAt(0.4, s.woodLight);
    wood.setColorAt(1.0, s.wood);
    for (const Stub& stub : stubs) {
        const double w = halfWidth(stub.y);
        QPainterPath branch;
        // The root lies at half the trunk's width, inside it, so the body painted after this loop
        // hides the join.
        branch.moveTo(stub.side * w * 0.5, stub.y + 0.035);
        branch.lineTo(stub.side * (w + 0.045), stub.y - 0.02);
        branch.lineTo(stub.side * (w + 0.035), stub.y - 0.055);
        branch.lineTo(stub.side * w * 0.5, stub.y - 0.025);
        branch.closeSubpath();
        FillOutlined(p, branch, s.wood, ink);
        FillOutlined(p, Ellipse(QPointF(stub.side * (w + 0.041), stub.y - 0.037), 0.012, 0.02),
                     s.woodLight, ink);
    }
    FillOutlined(p, body, wood, ink);

    // Knots and grain.
    p.setPen(Outline(s.woodDark, 0.3));
    p.setBrush(Qt::NoBrush);
    for (const Stub& stub : stubs) {
        const double w = halfWidth(stub.y);
        // The knot sits on the opposite side from its stub and 0.07 nearer the handle.
        p.drawEllipse(QPointF(-stub.side * w * 0.25, stub.y + 0.07), w * 0.28, 0.016);
    }
    QPainterPath grain(QPointF(0.012, -0.42));
    grain.cubicTo(QPointF(-0.01, -0.2), QPointF(0.02, 0.1), QPointF(0.0, 0.44));
    p.strokePath(grain, Outline(s.woodDark, 0.25));

    if (s.piacentine) {
        // Painted rings near the handle, as the northern batons have.
        for (double y : {0.36, 0.41}) {
            QPainterPath ring;
            const double w = halfWidth(y);
            ring.addRect(QRectF(-w, y - 0.012, 2 * w, 0.024));
            FillOutlined(p, ring, s.red, Outline(s.ink, 0.3));
        }
    } else {
        // A sprig of leaves at the top stub.
        for (int i = 0; i < 2; ++i) {
            p.save();
            // These numbers repeat the place of the first stub, at y = -0.30 on the right, whose
            // cut end is near -0.337. Moving that stub means moving the leaves too.
            p.translate(halfWidth(-0.30) + 0.045, -0.335);
            p.rotate(i == 0 ? -40 : 10);
            QPainterPath leaf;
            leaf.moveTo(0, 0);
            leaf.quadTo(0.03, -0.04, 0.09, -0.01);
            leaf.quadTo(0.03, 0.02, 0, 0);
            FillOutlined(p, leaf, s.green, Outline(s.greenDark, 0.3));
            p.restore();
        }
    }
    p.restore();
}

void DrawLaurel(QPainter& p, const ItalianStyle& s, const QPainterPath& stem, int leaves,
                double leaf) {
    p.strokePath(stem, Outline(s.greenDark, 0.6));
    for (int i = 0; i < leaves; ++i) {
        // Spreads the leaves from 4 to 96 per cent of the stem, so neither end carries one
        // exactly. The lower bound of 1 avoids dividing by zero for a single leaf, which then sits
        // at 4 per cent. With six leaves the step is 0.184.
        const double t = 0.04 + 0.92 * i / std::max(1, leaves - 1);
        const QPointF at = stem.pointAtPercent(t);
        // The painter turns clockwise, so the sign is flipped: a stem running straight up has
        // angle 90 and gives -90, which points the leaf's x axis upwards. The leaves then splay 40
        // degrees to alternate sides.
        const double along = -stem.angleAtPercent(t);  // Qt measures angles anticlockwise
        p.save();
        p.translate(at);
        p.rotate(along + (i % 2 == 0 ? -40 : 40));
        QPainterPath l;
        l.moveTo(0, 0);
        l.quadTo(leaf * 0.45, -leaf * 0.42, leaf, 0);
        l.quadTo(leaf * 0.45, leaf * 0.42, 0, 0);
        // Every third leaf is lighter. As the sides alternate by two, the light ones fall on both
        // sides in turn.
        FillOutlined(p, l, i % 3 == 1 ? s.green.lighter(115) : s.green, Outline(s.greenDark, 0.35));
        p.restore();
    }
}

void DrawSign(QPainter& p, const ItalianStyle& s, ItalianSuit suit, QPointF centre, double size,
              double angle) {
    // The meaning of size depends on the suit: the diameter of a coin, the height of a cup, the
    // length of a sword or baton. The angle has no effect on coins.
    switch (suit) {
        case ItalianSuit::Coins:
            DrawCoin(p, s, centre, size / 2);
            break;
        case ItalianSuit::Cups:
            p.save();
            p.translate(centre);
            p.rotate(angle);
            // DrawCup takes no angle, so the lean is applied to the painter and the cup is drawn
            // at the new origin.
            DrawCup(p, s, QPointF(0, 0), size);
            p.restore();
            break;
        case ItalianSuit::Swords:
            // The style's bend is passed as it is, whatever the sign of the angle; DrawLongPips
            // calls DrawSword itself to mirror it.
            DrawSword(p, s, centre, size, angle, s.swordBend);
            break;
        case ItalianSuit::Clubs:
            DrawClub(p, s, centre, size, angle);
            break;
    }
}

}  // namespace trivo::art
