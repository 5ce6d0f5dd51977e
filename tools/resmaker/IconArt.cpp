// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/resmaker/IconArt.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

namespace trivo {

namespace {

// Every picture is designed in its final pixels on a canvas this many times larger, then
// reduced with area averaging: clean anti-aliased edges at 16 x 16 without pixel pushing.
constexpr int kOversample = 8;

using Drawing = std::function<void(QPainter&)>;

// `scale` device pixels per picture pixel: 1 for the design size, 2 and 3 for the same design
// on screens that scale the window by that much.
QImage Render(int width, int height, const Drawing& draw, int scale = 1) {
    // The two factors multiply: a 16 x 16 picture at scale 3 is painted on a 384 x 384 canvas and
    // reduced to 48 x 48, so each final pixel still averages an 8 x 8 block.
    const int factor = kOversample * scale;
    QImage big(width * factor, height * factor, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the drawings do not cover the whole canvas, so it
    // has to be cleared first.
    big.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read below; a QImage should not be
        // copied or scaled while a painter is still active on it.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing, true);
        // From here on the drawing works in picture units and need not know the oversampling.
        p.scale(factor, factor);
        draw(p);
    }
    // Reducing while the alpha is still premultiplied weights each colour by its coverage, so
    // clear pixels do not darken the edges. The straight-alpha format comes only afterwards.
    return big
        .scaled(width * scale, height * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// A design drawn on a 16-unit square, rendered at any square size.
QImage RenderSquare(int size, double designSize, const Drawing& draw, int scale = 1) {
    return Render(
        size, size,
        [&](QPainter& p) {
            // Stacks on the scaling already set by Render: a 64-unit design at size 16 shrinks by
            // 0.25, a 16-unit one at size 16 stays as it is. Capturing by reference is fine
            // because Render calls the drawing before it returns.
            p.scale(size / designSize, size / designSize);
            draw(p);
        },
        scale);
}

// The width is in design units and grows with the picture. Round joins keep narrow points, such as
// the tips of a sparkle, from sprouting long miter spikes.
QPen Line(QColor colour, double width) {
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// The stroke is centred on the path and goes on last, so half its width covers the edge of the
// fill and half lies outside. A shape therefore reaches half a pen width further than its path.
// The painter's own pen and brush are not touched.
void Fill(QPainter& p, const QPainterPath& path, const QBrush& brush, const QPen& outline) {
    p.fillPath(path, brush);
    p.strokePath(path, outline);
}

// The two heights are in the same coordinates as the shape to be filled, not relative to it, so
// they must be moved along with the shape. Above and below them the end colours simply continue.
QLinearGradient Vertical(double top, double bottom, QColor light, QColor dark) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    return g;
}

QPainterPath RoundRect(QRectF r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath Circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A four-pointed star of light.
QPainterPath Sparkle(QPointF c, double r) {
    // The control points sit closer to the centre than the straight line between two tips, which
    // bends the sides inward. With r = 1 a side passes 0.39 from the centre on both axes, where a
    // straight edge would pass at 0.5.
    const double w = r * 0.28;
    QPainterPath path(QPointF(c.x(), c.y() - r));
    path.quadTo(QPointF(c.x() + w, c.y() - w), QPointF(c.x() + r, c.y()));
    path.quadTo(QPointF(c.x() + w, c.y() + w), QPointF(c.x(), c.y() + r));
    path.quadTo(QPointF(c.x() - w, c.y() + w), QPointF(c.x() - r, c.y()));
    path.quadTo(QPointF(c.x() - w, c.y() - w), QPointF(c.x(), c.y() - r));
    path.closeSubpath();
    return path;
}

// Starts at the lower tip, `s` below the centre, climbs the left lobe to the notch 0.35 `s` above
// the centre and comes back down the mirrored right lobe. DrawPlayingCards turns the same path
// over to make a spade.
QPainterPath Heart(QPointF c, double s) {
    QPainterPath path(QPointF(c.x(), c.y() + s));
    path.cubicTo(QPointF(c.x() - s * 1.3, c.y() + s * 0.1), QPointF(c.x() - s * 0.9, c.y() - s),
                 QPointF(c.x(), c.y() - s * 0.35));
    path.cubicTo(QPointF(c.x() + s * 0.9, c.y() - s), QPointF(c.x() + s * 1.3, c.y() + s * 0.1),
                 QPointF(c.x(), c.y() + s));
    path.closeSubpath();
    return path;
}

// ---- the thirteen menu images, each on a 16 x 16 design square ----

void DrawLips(QPainter& p) {
    // Both lips start and end at the mouth corners (1.2, 8.6) and (14.8, 8.6). In the middle the
    // upper one ends at 8.7 and the lower one begins at 9.4; the two outlines take 0.3 each of
    // that gap, so a hairline stays open between them.
    QPainterPath upper(QPointF(1.2, 8.6));
    upper.cubicTo(QPointF(3.0, 6.6), QPointF(4.2, 4.6), QPointF(5.6, 4.9));
    upper.cubicTo(QPointF(6.7, 5.1), QPointF(7.3, 5.9), QPointF(8.0, 6.2));
    upper.cubicTo(QPointF(8.7, 5.9), QPointF(9.3, 5.1), QPointF(10.4, 4.9));
    upper.cubicTo(QPointF(11.8, 4.6), QPointF(13.0, 6.6), QPointF(14.8, 8.6));
    upper.cubicTo(QPointF(12.0, 8.0), QPointF(10.0, 8.9), QPointF(8.0, 8.7));
    upper.cubicTo(QPointF(6.0, 8.9), QPointF(4.0, 8.0), QPointF(1.2, 8.6));
    upper.closeSubpath();
    QPainterPath lower(QPointF(1.2, 8.6));
    lower.cubicTo(QPointF(4.0, 9.2), QPointF(6.0, 9.5), QPointF(8.0, 9.4));
    lower.cubicTo(QPointF(10.0, 9.5), QPointF(12.0, 9.2), QPointF(14.8, 8.6));
    lower.cubicTo(QPointF(13.0, 11.8), QPointF(10.8, 13.0), QPointF(8.0, 13.0));
    lower.cubicTo(QPointF(5.2, 13.0), QPointF(3.0, 11.8), QPointF(1.2, 8.6));
    lower.closeSubpath();
    const QPen outline = Line(QColor(110, 0, 18), 0.6);
    Fill(p, upper, Vertical(4.8, 8.8, QColor(232, 36, 60), QColor(168, 0, 28)), outline);
    Fill(p, lower, Vertical(9.0, 13.0, QColor(236, 40, 64), QColor(150, 0, 24)), outline);
    QPainterPath shine;
    shine.addEllipse(QRectF(6.0, 10.0, 4.0, 1.3));
    p.fillPath(shine, QColor(255, 255, 255, 150));
}

void DrawPalette(QPainter& p) {
    QPainterPath board(QPointF(8.2, 1.6));
    board.cubicTo(QPointF(12.8, 1.6), QPointF(15.2, 4.6), QPointF(15.0, 8.0));
    board.cubicTo(QPointF(14.8, 11.8), QPointF(11.6, 14.4), QPointF(8.0, 14.4));
    board.cubicTo(QPointF(6.4, 14.4), QPointF(6.0, 13.2), QPointF(6.6, 12.0));
    board.cubicTo(QPointF(7.3, 10.7), QPointF(6.2, 9.6), QPointF(4.8, 10.3));
    board.cubicTo(QPointF(3.2, 11.1), QPointF(1.0, 10.6), QPointF(1.0, 8.0));
    board.cubicTo(QPointF(1.0, 4.0), QPointF(4.2, 1.6), QPointF(8.2, 1.6));
    board.closeSubpath();
    // Cutting the thumb hole out of the path, instead of painting over it, leaves it transparent
    // and lets Fill outline its rim as well.
    board = board.subtracted(Circle(QPointF(4.6, 7.4), 1.15));
    Fill(p, board, Vertical(1.6, 14.4, QColor(240, 212, 150), QColor(196, 150, 86)),
         Line(QColor(112, 72, 28), 0.6));
    const std::array<std::pair<QPointF, QColor>, 5> dabs{{
        {QPointF(5.4, 4.4), QColor(226, 24, 36)},
        {QPointF(8.8, 3.8), QColor(250, 214, 20)},
        {QPointF(11.9, 5.6), QColor(40, 170, 60)},
        {QPointF(12.2, 9.2), QColor(30, 90, 220)},
        {QPointF(9.6, 11.8), QColor(250, 250, 250)},
    }};
    // darker(160) divides the brightness by 1.6, so every dab gets a rim of its own hue, and the
    // near-white one (250) a grey rim of about 156.
    for (const auto& [centre, colour] : dabs)
        Fill(p, Circle(centre, 1.25), colour, Line(colour.darker(160), 0.35));
}

void DrawInfo(QPainter& p) {
    // The gradient starts up and left of the disc's centre, which makes the flat circle look like
    // a lit ball.
    QRadialGradient g(QPointF(6.0, 5.0), 9.0);
    g.setColorAt(0, QColor(110, 170, 255));
    g.setColorAt(1, QColor(10, 60, 190));
    Fill(p, Circle(QPointF(8, 8), 7.0), g, Line(QColor(0, 36, 120), 0.6));
    p.fillPath(Circle(QPointF(8, 4.6), 1.25), Qt::white);
    QPainterPath stem = RoundRect(QRectF(6.95, 6.7, 2.1, 6.0), 0.5);
    stem.addRect(QRectF(6.2, 6.7, 1.0, 0.9));
    stem.addRect(QRectF(6.2, 11.9, 3.6, 0.8));
    // The serifs overlap the stem, the upper one from x = 6.95 to 7.2. Under the path's default
    // odd-even rule a doubly covered area counts as outside, so without simplified() these
    // overlaps would show as holes in the letter.
    p.fillPath(stem.simplified(), Qt::white);
}

void DrawNewSheet(QPainter& p) {
    QPainterPath page(QPointF(2.5, 1.5));
    page.lineTo(9.5, 1.5);
    page.lineTo(12.5, 4.5);
    page.lineTo(12.5, 14.5);
    page.lineTo(2.5, 14.5);
    page.closeSubpath();
    Fill(p, page, Vertical(1.5, 14.5, Qt::white, QColor(214, 222, 236)),
         Line(QColor(70, 80, 100), 0.6));
    // The flap shares the slanted edge from (9.5, 1.5) to (12.5, 4.5) with the cut corner of the
    // page; move one and the other must follow.
    QPainterPath fold(QPointF(9.5, 1.5));
    fold.lineTo(9.5, 4.5);
    fold.lineTo(12.5, 4.5);
    fold.closeSubpath();
    Fill(p, fold, QColor(190, 200, 218), Line(QColor(70, 80, 100), 0.5));
    for (double y : {7.0, 9.0, 11.0}) p.fillRect(QRectF(4.2, y, 6.6, 0.6), QColor(150, 164, 190));
    const QPen gold = Line(QColor(176, 120, 0), 0.4);
    // The stars go on last, over the fold. Their tips already reach x = 15.9 and 16.0 and y = 0.1,
    // so moving or enlarging them outward would cut them off at the picture's edge.
    Fill(p, Sparkle(QPointF(12.6, 3.4), 3.3), QColor(255, 222, 40), gold);
    Fill(p, Sparkle(QPointF(14.3, 8.4), 1.7), QColor(255, 236, 110), gold);
    Fill(p, Sparkle(QPointF(10.2, 1.4), 1.3), QColor(255, 236, 110), gold);
}

void DrawProhibition(QPainter& p) {
    // The radius 6.2 lies between the ring's inner edge at 5.0 and its outer edge at 7.2, so the
    // white runs under the ring without a seam and does not show outside it.
    p.fillPath(Circle(QPointF(8, 8), 6.2), Qt::white);
    QPainterPath ring = Circle(QPointF(8, 8), 7.2).subtracted(Circle(QPointF(8, 8), 5.0));
    QPainterPath bar;
    // The bar's corners lie about 6.1 from the centre, inside the band of the ring, so it joins
    // the ring at both ends without sticking out.
    bar.addRect(QRectF(-1.1, -6.0, 2.2, 12.0));
    QTransform turn;
    turn.translate(8, 8);
    // QTransform applies the last call first: the bar is turned about its own middle, then moved
    // to (8, 8). Minus 45 degrees is counter-clockwise on screen, so it runs from upper left to
    // lower right.
    turn.rotate(-45);
    // Ring and bar become one path, so the outline follows the joined shape and draws no line
    // across the places where they meet.
    ring = ring.united(turn.map(bar));
    Fill(p, ring.simplified(), Vertical(0.8, 15.2, QColor(244, 40, 40), QColor(176, 0, 0)),
         Line(QColor(110, 0, 0), 0.45));
}

void DrawBook(QPainter& p) {
    const QPen ink = Line(QColor(20, 30, 70), 0.55);
    QPainterPath pages(QPointF(4.5, 13.2));
    pages.lineTo(13.6, 13.2);
    pages.lineTo(13.6, 2.4);
    pages.lineTo(12.6, 1.6);
    pages.lineTo(12.6, 12.4);
    pages.lineTo(4.5, 12.4);
    pages.closeSubpath();
    pages.addRect(QRectF(4.5, 12.4, 9.1, 2.0));
    Fill(p, pages.simplified(), QColor(250, 246, 230), ink);
    for (double y : {13.0, 13.7}) p.fillRect(QRectF(5.0, y, 8.2, 0.25), QColor(190, 180, 150));
    // The cover is painted over the page block and leaves only the strip from x = 12.6 to 13.6 in
    // view at the right.
    Fill(p, RoundRect(QRectF(2.4, 1.4, 10.2, 11.4), 0.8),
         Vertical(1.4, 12.8, QColor(60, 110, 230), QColor(16, 44, 150)), ink);
    p.fillRect(QRectF(2.4, 1.4, 1.6, 11.4), QColor(8, 24, 100));
    Fill(p, RoundRect(QRectF(5.4, 4.0, 5.6, 2.4), 0.3), QColor(244, 200, 60),
         Line(QColor(150, 100, 0), 0.35));
    Fill(p, RoundRect(QRectF(2.4, 12.8, 11.2, 1.6), 0.6), QColor(16, 44, 150), ink);
}

void DrawCalculator(QPainter& p) {
    Fill(p, RoundRect(QRectF(2.8, 0.9, 10.4, 14.2), 1.2),
         Vertical(0.9, 15.1, QColor(150, 156, 170), QColor(78, 84, 100)),
         Line(QColor(30, 34, 44), 0.6));
    Fill(p, RoundRect(QRectF(4.2, 2.3, 7.6, 3.0), 0.4),
         Vertical(2.3, 5.3, QColor(196, 228, 170), QColor(140, 186, 120)),
         Line(QColor(40, 60, 40), 0.4));
    for (double x : {8.3, 9.5, 10.7}) p.fillRect(QRectF(x, 3.2, 0.7, 1.3), QColor(40, 60, 40));
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Steps of 2.7 and 2.1 leave gaps of 0.6 both ways between keys of 2.1 x 1.5. The last
            // key ends at 11.7 across and 14.2 down, inside the body's 13.2 and 15.1; another row
            // or column would not fit.
            const QRectF key(4.2 + col * 2.7, 6.4 + row * 2.1, 2.1, 1.5);
            const QColor face =
                (col == 2 && row == 3) ? QColor(236, 120, 30) : QColor(236, 238, 244);
            Fill(p, RoundRect(key, 0.3), face, Line(QColor(40, 44, 56), 0.3));
        }
    }
}

void DrawBall(QPainter& p) {
    const QPointF centre(8, 8);
    const double r = 6.9;
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    const std::array<QColor, 6> colours{QColor(226, 30, 40),  Qt::white, QColor(30, 90, 220),
                                        QColor(250, 206, 20), Qt::white, QColor(30, 170, 70)};
    for (int i = 0; i < 6; ++i) {
        QPainterPath slice(centre);
        // Qt measures arc angles counter-clockwise from three o'clock, so slice 0 spans 90 to 150
        // degrees, left of the top. Six slices of 60 close the circle, with the two white ones
        // opposite each other.
        slice.arcTo(box, 90 + i * 60, 60);
        slice.closeSubpath();
        p.fillPath(slice, colours[i]);
    }
    // One translucent layer shades all the slices: white fades out 4.5 units from the highlight
    // (0.45 of 10), then black builds up toward the far rim.
    QRadialGradient shade(QPointF(5.6, 5.2), 10.0);
    shade.setColorAt(0, QColor(255, 255, 255, 130));
    shade.setColorAt(0.45, QColor(255, 255, 255, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillPath(Circle(centre, r), shade);
    // The cap follows the shading so that it stays pure white, and the rim comes last to cover the
    // outer ends of the slices.
    p.fillPath(Circle(centre, 1.3), Qt::white);
    p.strokePath(Circle(centre, r), Line(QColor(40, 40, 50), 0.6));
}

// `pivot` is the middle of the card's bottom edge, and the card rises from there to y = -10.4.
// `pips` draws in the card's own upright coordinates, so its heights are negative and the tilt is
// applied for it. Positive angles lean to the right.
void DrawCardFace(QPainter& p, QPointF pivot, double angle, const Drawing& pips) {
    p.save();
    p.translate(pivot);
    p.rotate(angle);
    Fill(p, RoundRect(QRectF(-3.4, -10.4, 6.8, 10.4), 0.9),
         Vertical(-10, 0, Qt::white, QColor(226, 230, 236)), Line(QColor(40, 40, 50), 0.55));
    pips(p);
    p.restore();
}

void DrawPlayingCards(QPainter& p) {
    const QColor red(214, 20, 30);
    DrawCardFace(p, QPointF(6.6, 14.6), -16, [](QPainter& q) {
        QPainterPath spade = Heart(QPointF(0, -5.8), 2.0);
        QTransform flip;
        // Together these two calls map y to -11.6 - y, a mirror about the heart's centre at -5.8:
        // the tip moves from -3.8 up to -7.8. The stem added afterwards overlaps the lobes, so
        // simplified() is needed to keep the overlap filled.
        flip.translate(0, -11.6);
        flip.scale(1, -1);
        spade = flip.map(spade);
        spade.addRect(QRectF(-0.35, -5.6, 0.7, 2.2));
        q.fillPath(spade.simplified(), QColor(20, 20, 30));
    });
    DrawCardFace(p, QPointF(9.6, 14.8), 12,
                 [&](QPainter& q) { q.fillPath(Heart(QPointF(0, -5.2), 2.1), red); });
}

// Painted from back to front: shoulders, face, then hair, which hides the top of the face's
// outline.
void DrawHead(QPainter& p) {
    const QPen ink = Line(QColor(50, 34, 24), 0.55);
    QPainterPath shoulders(QPointF(1.8, 15.4));
    shoulders.cubicTo(QPointF(1.8, 11.0), QPointF(4.6, 9.9), QPointF(8.0, 9.9));
    shoulders.cubicTo(QPointF(11.4, 9.9), QPointF(14.2, 11.0), QPointF(14.2, 15.4));
    shoulders.closeSubpath();
    Fill(p, shoulders, Vertical(9.9, 15.4, QColor(70, 130, 230), QColor(24, 60, 160)),
         Line(QColor(10, 30, 90), 0.55));
    QPainterPath head;
    head.addEllipse(QRectF(4.7, 1.6, 6.6, 7.6));
    Fill(p, head, Vertical(1.6, 9.2, QColor(255, 220, 186), QColor(226, 170, 130)), ink);
    QPainterPath hair(QPointF(4.6, 5.4));
    hair.cubicTo(QPointF(4.2, 1.6), QPointF(8.0, 0.4), QPointF(10.6, 2.2));
    hair.cubicTo(QPointF(11.8, 3.0), QPointF(11.8, 4.6), QPointF(11.4, 5.6));
    hair.cubicTo(QPointF(10.2, 4.0), QPointF(7.8, 4.6), QPointF(6.4, 3.6));
    hair.cubicTo(QPointF(5.8, 4.4), QPointF(5.2, 4.8), QPointF(4.6, 5.4));
    hair.closeSubpath();
    Fill(p, hair, QColor(110, 66, 30), ink);
}

void DrawDoor(QPainter& p) {
    QPainterPath frame;
    frame.addRect(QRectF(2.6, 0.8, 10.8, 14.6));
    Fill(p, frame, QColor(88, 60, 36), Line(QColor(40, 24, 12), 0.55));
    p.fillRect(QRectF(3.8, 2.0, 8.4, 13.4), QColor(30, 20, 14));
    // The door stands ajar: its leaf is drawn narrowed toward the hinge side.
    QPainterPath leaf(QPointF(3.8, 2.0));
    // The free edge at x = 10.6 is 14.6 tall and the hinge edge only 13.4, which makes the leaf
    // seem to swing toward the viewer. It ends 1.6 short of the opening's right side, where the
    // dark room stays visible.
    leaf.lineTo(10.6, 1.2);
    leaf.lineTo(10.6, 15.8);
    leaf.lineTo(3.8, 15.4);
    leaf.closeSubpath();
    QLinearGradient wood(3.8, 0, 10.6, 0);
    wood.setColorAt(0, QColor(200, 130, 64));
    wood.setColorAt(1, QColor(150, 86, 36));
    Fill(p, leaf, wood, Line(QColor(70, 36, 12), 0.55));
    const QPen groove = Line(QColor(110, 60, 24), 0.4);
    p.strokePath(RoundRect(QRectF(5.0, 3.4, 4.3, 4.6), 0.3), groove);
    p.strokePath(RoundRect(QRectF(5.0, 9.4, 4.3, 4.6), 0.3), groove);
    Fill(p, Circle(QPointF(9.4, 8.8), 0.75), QColor(250, 210, 60), Line(QColor(140, 100, 0), 0.3));
}

// Flags fill a 15 x 10 field centred on the square, with a thin dark edge.
const QRectF kFlagField(0.5, 3.0, 15.0, 10.0);

// Called after the flag itself so that it covers the raw edges of the colours. Half the pen falls
// outside the field, which then spans 0.25 to 15.75 and still fits the 16-unit square.
void StrokeFlagEdge(QPainter& p) {
    QPainterPath edge;
    edge.addRect(kFlagField);
    p.strokePath(edge, Line(QColor(40, 40, 60), 0.5));
}

void DrawBritishFlag(QPainter& p) {
    p.save();
    // The diagonals start exactly in the corners, so their thick strokes overshoot the field and
    // have to be clipped.
    p.setClipRect(kFlagField);
    p.translate(kFlagField.topLeft());
    // The factors differ, 0.25 across and 0.33 down, because a 2:1 flag is fitted into a 3:2
    // field. Pen widths are squeezed in the same way.
    p.scale(kFlagField.width() / 60.0, kFlagField.height() / 30.0);  // the flag's own 60 x 30
    const QColor blue(1, 33, 105), red(200, 16, 46);
    p.fillRect(QRectF(0, 0, 60, 30), blue);
    QPen white(Qt::white, 6.0, Qt::SolidLine, Qt::FlatCap);
    p.setPen(white);
    p.drawLine(QPointF(0, 0), QPointF(60, 30));
    p.drawLine(QPointF(0, 30), QPointF(60, 0));
    // The red saltire is counterchanged: each arm lies off the diagonal, toward the hoist's
    // clockwise side.
    QPen thinRed(red, 2.0, Qt::SolidLine, Qt::FlatCap);
    p.setPen(thinRed);
    // Each red arm is the white diagonal moved by 1 unit, down in the left half and up in the
    // right half: (0, 0) becomes (0, 1), and (60, 30) becomes (60, 29).
    p.drawLine(QPointF(0, 1), QPointF(30, 16));
    p.drawLine(QPointF(30, 14), QPointF(60, -1));
    p.drawLine(QPointF(60, 29), QPointF(30, 14));
    p.drawLine(QPointF(30, 16), QPointF(0, 31));
    p.setPen(Qt::NoPen);
    // The upright cross has to follow the diagonals because it hides the step where the red arms
    // break off at x = 30. White 10 wide under red 6 wide leaves a border of 2 on each side.
    p.fillRect(QRectF(25, 0, 10, 30), Qt::white);
    p.fillRect(QRectF(0, 10, 60, 10), Qt::white);
    p.fillRect(QRectF(27, 0, 6, 30), red);
    p.fillRect(QRectF(0, 12, 60, 6), red);
    // Dropping the clip and the flag's scale first lets the edge be drawn in the 16-unit square
    // with its outer half intact.
    p.restore();
    StrokeFlagEdge(p);
}

void DrawItalianFlag(QPainter& p) {
    const double band = kFlagField.width() / 3.0;
    const std::array<QColor, 3> colours{QColor(0, 146, 70), QColor(248, 248, 245),
                                        QColor(206, 43, 55)};
    for (int i = 0; i < 3; ++i)
        p.fillRect(
            QRectF(kFlagField.left() + i * band, kFlagField.top(), band, kFlagField.height()),
            colours[i]);
    StrokeFlagEdge(p);
}

using MenuDrawing = void (*)(QPainter&);
// The position in this table is the index taken by MenuImage and the number in the file name, so
// reordering it changes which picture a menu entry gets. Too many entries fail to compile, but too
// few would leave null pointers at the end without an error.
constexpr std::array<MenuDrawing, kMenuImages> kMenuDrawings{
    DrawLips, DrawPalette,     DrawInfo,        DrawNewSheet,     DrawProhibition,
    DrawBook, DrawCalculator,  DrawBall,        DrawPlayingCards, DrawHead,
    DrawDoor, DrawBritishFlag, DrawItalianFlag,
};

// ---- the program icon: two cards fanned on a green felt, the front one a coin ----

void DrawCoin(QPainter& p, QPointF c, double r) {
    // Highlight, rays and pen widths are all fractions of `r`, so the coin keeps its look at any
    // size.
    QRadialGradient gold(QPointF(c.x() - r * 0.35, c.y() - r * 0.35), r * 1.4);
    gold.setColorAt(0, QColor(255, 240, 150));
    gold.setColorAt(0.6, QColor(236, 180, 30));
    gold.setColorAt(1, QColor(170, 110, 0));
    Fill(p, Circle(c, r), gold, Line(QColor(120, 70, 0), r * 0.09));
    // Rays around a raised centre, as on the coins of an Italian deck.
    QPainterPath rays;
    for (int i = 0; i < 12; ++i) {
        // Each ray is a wedge built pointing up from the origin, sharp end inward at 0.45 r and
        // 0.18 r wide at 0.78 r, then turned in steps of 30 degrees and moved to the coin's
        // centre. The red disc ends at 0.36 r and does not touch them.
        QPainterPath ray(QPointF(0, -r * 0.45));
        ray.lineTo(r * 0.09, -r * 0.78);
        ray.lineTo(-r * 0.09, -r * 0.78);
        ray.closeSubpath();
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(i * 30.0);
        rays.addPath(t.map(ray));
    }
    p.fillPath(rays, QColor(170, 100, 0));
    Fill(p, Circle(c, r * 0.36), QColor(200, 40, 30), Line(QColor(120, 70, 0), r * 0.06));
}

void DrawProgramIcon(QPainter& p) {
    // Designed on a 64-unit square.
    Fill(p, RoundRect(QRectF(2, 2, 60, 60), 11),
         Vertical(2, 62, QColor(40, 170, 90), QColor(0, 100, 40)), Line(QColor(0, 60, 20), 2.0));
    // As with the menu's cards, the pivot is the middle of the bottom edge and `inside` draws
    // upward in negative y. The coloured frame is inset 2.5 on all four sides.
    const auto card = [&](QPointF pivot, double angle, QColor edge, const Drawing& inside) {
        p.save();
        p.translate(pivot);
        p.rotate(angle);
        Fill(p, RoundRect(QRectF(-13, -42, 26, 42), 3.2),
             Vertical(-42, 0, Qt::white, QColor(232, 226, 210)), Line(QColor(50, 40, 30), 1.6));
        p.strokePath(RoundRect(QRectF(-10.5, -39.5, 21, 37), 2.0), Line(edge, 1.4));
        inside(p);
        p.restore();
    };
    // This card is the rear one and must be drawn before the coin card, which overlaps it.
    card(QPointF(26, 56), -16, QColor(30, 80, 190), [&](QPainter& q) {
        // A cup: bowl, stem and foot.
        QPainterPath cup(QPointF(-7, -30));
        cup.lineTo(7, -30);
        cup.cubicTo(QPointF(7, -22), QPointF(3, -19), QPointF(1.2, -18));
        cup.lineTo(1.2, -12);
        cup.lineTo(5, -9);
        cup.lineTo(-5, -9);
        cup.lineTo(-1.2, -12);
        cup.lineTo(-1.2, -18);
        cup.cubicTo(QPointF(-3, -19), QPointF(-7, -22), QPointF(-7, -30));
        cup.closeSubpath();
        Fill(q, cup, Vertical(-30, -9, QColor(90, 150, 255), QColor(20, 60, 170)),
             Line(QColor(10, 30, 90), 1.1));
    });
    // The card is 42 tall, so y = -21 is its middle, and the radius of 9.5 stays within the
    // frame's half width of 10.5.
    card(QPointF(38, 58), 14, QColor(200, 30, 30),
         [&](QPainter& q) { DrawCoin(q, QPointF(0, -21), 9.5); });
}

// ---- button glyphs ----

void DrawSmiley(QPainter& p) {
    QRadialGradient face(QPointF(6.0, 5.2), 9.5);
    face.setColorAt(0, QColor(255, 250, 150));
    face.setColorAt(0.7, QColor(255, 214, 0));
    face.setColorAt(1, QColor(226, 160, 0));
    Fill(p, Circle(QPointF(8, 8), 7.0), face, Line(QColor(120, 80, 0), 0.7));
    QPainterPath eyes;
    eyes.addEllipse(QRectF(4.9, 4.3, 1.9, 2.7));
    eyes.addEllipse(QRectF(9.2, 4.3, 1.9, 2.7));
    p.fillPath(eyes, QColor(40, 26, 0));
    QPainterPath smile(QPointF(4.0, 9.2));
    // The control points are not on the curve: the mouth's lowest point is at about y = 11.9, not
    // 12.8.
    smile.cubicTo(QPointF(5.4, 12.8), QPointF(10.6, 12.8), QPointF(12.0, 9.2));
    p.strokePath(smile, Line(QColor(40, 26, 0), 1.1));
}

// The dealer draw's button: a face-down card turning over with a question over it.
void DrawDealerDraw(QPainter& p) {
    // Designed on a 24-unit square.
    const auto back = [&](QPointF pivot, double angle) {
        p.save();
        p.translate(pivot);
        p.rotate(angle);
        const QRectF body(-4.4, -15.5, 8.8, 15.5);
        Fill(p, RoundRect(body, 1.2), Vertical(-15, 0, QColor(70, 110, 220), QColor(20, 40, 140)),
             Line(QColor(10, 20, 70), 0.7));
        QPainterPath lattice;
        // Each line drops 8.8 over a width of 8.8, a slant of 45 degrees, and the two directions
        // cross into diamonds. The lines run past the top and bottom of the card, and the clip
        // below trims them to a panel 1.2 inside its edge.
        for (double d = -20; d < 12; d += 2.6) {
            lattice.moveTo(-4.4, d);
            lattice.lineTo(4.4, d + 8.8);
            lattice.moveTo(4.4, d);
            lattice.lineTo(-4.4, d + 8.8);
        }
        p.save();
        p.setClipPath(RoundRect(body.adjusted(1.2, 1.2, -1.2, -1.2), 0.6));
        p.strokePath(lattice, Line(QColor(150, 180, 255), 0.45));
        p.restore();
        p.restore();
    };
    back(QPointF(9.2, 23.0), -13);
    back(QPointF(14.8, 23.2), 11);
    QPainterPath question(QPointF(9.4, 6.6));
    question.cubicTo(QPointF(9.4, 2.4), QPointF(16.0, 2.2), QPointF(15.8, 6.0));
    question.cubicTo(QPointF(15.7, 8.4), QPointF(12.6, 8.6), QPointF(12.6, 11.0));
    question.lineTo(12.6, 12.0);
    // The mark is an open line, so it cannot be outlined by Fill. Stroking it dark at 3.4 and then
    // yellow at 2.2 leaves a rim of 0.6 on each side; the order must stay.
    p.strokePath(question, Line(QColor(120, 70, 0), 3.4));
    p.strokePath(question, Line(QColor(255, 214, 30), 2.2));
    Fill(p, Circle(QPointF(12.6, 15.2), 1.45), QColor(255, 214, 30), Line(QColor(120, 70, 0), 0.6));
}

// A green check mark, as on the OK kind of button.
void DrawCheck(QPainter& p) {
    QPainterPath tick(QPointF(4.0, 12.6));
    tick.lineTo(9.6, 18.4);
    tick.lineTo(20.4, 5.6);
    // The same double stroke as in the question mark, here with a rim of 0.8.
    p.strokePath(tick, Line(QColor(0, 80, 20), 4.4));
    p.strokePath(tick, Line(QColor(40, 190, 60), 2.8));
}

// The score list's trophy, designed on a 32 x 32 square.
void DrawTrophy(QPainter& p) {
    const QPen ink = Line(QColor(110, 70, 0), 0.9);
    // One gradient from x = 6 to 26 serves handles, bowl and foot, so the light runs across them
    // as if they were one piece of metal.
    QLinearGradient gold(6, 0, 26, 0);
    gold.setColorAt(0, QColor(255, 236, 140));
    gold.setColorAt(0.45, QColor(244, 190, 30));
    gold.setColorAt(1, QColor(176, 116, 0));
    QPainterPath handles;
    handles.addEllipse(QRectF(3.0, 6.0, 8.0, 9.0));
    handles.addEllipse(QRectF(21.0, 6.0, 8.0, 9.0));
    // The holes are inset by 2 on every side, which leaves handles 2 thick with a clear opening.
    // The bowl is painted later and hides their inner halves.
    handles = handles.subtracted([] {
        QPainterPath holes;
        holes.addEllipse(QRectF(5.0, 8.0, 4.0, 5.0));
        holes.addEllipse(QRectF(23.0, 8.0, 4.0, 5.0));
        return holes;
    }());
    Fill(p, handles, gold, ink);
    QPainterPath bowl(QPointF(7.5, 4.0));
    bowl.lineTo(24.5, 4.0);
    bowl.cubicTo(QPointF(24.5, 14.0), QPointF(20.0, 18.0), QPointF(17.4, 19.0));
    bowl.lineTo(17.4, 22.5);
    bowl.lineTo(14.6, 22.5);
    bowl.lineTo(14.6, 19.0);
    bowl.cubicTo(QPointF(12.0, 18.0), QPointF(7.5, 14.0), QPointF(7.5, 4.0));
    bowl.closeSubpath();
    Fill(p, bowl, gold, ink);
    Fill(p, RoundRect(QRectF(10.5, 22.5, 11.0, 3.0), 0.8), gold, ink);
    Fill(p, RoundRect(QRectF(8.5, 25.5, 15.0, 4.5), 1.0),
         Vertical(25.5, 30, QColor(120, 70, 40), QColor(70, 36, 16)), Line(QColor(40, 20, 8), 0.9));
    // With Qt::NoPen the stroke in Fill draws nothing, so the glint has no hard edge.
    Fill(p, Sparkle(QPointF(12.0, 8.5), 2.6), QColor(255, 255, 230, 220), Qt::NoPen);
}

// The picture on the score list: the trophy between two laurel branches, 41 x 40.
void DrawLaurelTrophy(QPainter& p) {
    const auto branch = [&](double side) {
        p.save();
        p.translate(20.5, 0);
        // The origin is now the picture's middle (41 / 2 = 20.5), so a side of -1 mirrors the
        // whole left-hand branch, leaves included, to the right.
        p.scale(side, 1);
        QPainterPath stem(QPointF(-2.0, 37.5));
        stem.cubicTo(QPointF(-14.0, 34.0), QPointF(-18.5, 22.0), QPointF(-15.5, 7.0));
        p.strokePath(stem, Line(QColor(40, 100, 20), 1.1));
        for (int i = 0; i < 6; ++i) {
            // Runs from 0.09 to 0.85 of the stem's length, which keeps the leaves off both ends.
            const double t = (i + 0.6) / 6.6;
            const QPointF at = stem.pointAtPercent(t);
            // Negated because angleAtPercent counts counter-clockwise while QTransform::rotate
            // turns clockwise on screen.
            const double angle = -stem.angleAtPercent(t);
            QPainterPath leaf;
            leaf.moveTo(0, 0);
            leaf.cubicTo(QPointF(1.6, -1.8), QPointF(4.6, -1.6), QPointF(5.6, 0));
            leaf.cubicTo(QPointF(4.6, 1.6), QPointF(1.6, 1.8), QPointF(0, 0));
            // Two leaves share each point of the stem, 90 degrees apart. The leaf path starts at
            // the origin, so it turns about its base and stays attached to the stem.
            for (double turn : {-50.0, 40.0}) {
                QTransform t2;
                t2.translate(at.x(), at.y());
                t2.rotate(angle + turn + 180);
                Fill(p, t2.map(leaf), QColor(70, 160, 40), Line(QColor(30, 80, 10), 0.45));
            }
        }
        p.restore();
    };
    branch(1);
    branch(-1);
    p.save();
    p.translate(8.5, 6.0);
    // Fits the 32-unit trophy into a box 24 wide and 30 tall, slightly slimmer than the original
    // design. It spans x = 8.5 to 32.5, centred on 20.5 between the branches, and is drawn over
    // them.
    p.scale(24.0 / 32.0, 30.0 / 32.0);
    DrawTrophy(p);
    p.restore();
}

// A failed write is only reported on stderr; the caller is not told and goes on with the next
// picture.
void Save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// The picture of the design size as "<stem>.png" and again at 2 and 3 times its size as
// "<stem>@2x.png" and "<stem>@3x.png", the names under which QIcon finds the larger ones.
void SaveAllScales(const QString& stem, const std::function<QImage(int scale)>& render) {
    // `render` is called afresh for each scale, so the larger files are drawn from the design and
    // not enlarged from the small one.
    Save(render(1), stem + QStringLiteral(".png"));
    for (int scale : {2, 3}) Save(render(scale), stem + QStringLiteral("@%1x.png").arg(scale));
}

}  // namespace

// `index` must lie between 0 and kMenuImages - 1; the lookup does not check it.
QImage MenuImage(int index) { return RenderSquare(16, 16, kMenuDrawings[index]); }

QImage ProgramIcon(int size) { return RenderSquare(size, 64, DrawProgramIcon); }

void WriteIconArt(const QString& outDir) {
    const QDir root(outDir);
    // The folders must exist before the first Save, which does not create them. mkpath also makes
    // missing parents and accepts folders that are already there.
    for (const char* folder : {"menu", "icons", "glyphs"}) root.mkpath(QLatin1String(folder));

    for (int i = 0; i < kMenuImages; ++i) {
        SaveAllScales(root.filePath(QStringLiteral("menu/%1").arg(i)),
                      [i](int scale) { return RenderSquare(16, 16, kMenuDrawings[i], scale); });
    }
    // Each size is a separate drawing of the 64-unit design, so these files need no @2x or @3x
    // versions.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        Save(ProgramIcon(size), root.filePath(QStringLiteral("icons/trivo-%1.png").arg(size)));
    }
    for (int size : {16, 32, 48})
        Save(RenderSquare(size, 32, DrawTrophy),
             root.filePath(QStringLiteral("icons/score-%1.png").arg(size)));

    // `size` is passed both as the picture size and as the design size, so it must match the
    // square the glyph was designed on. Giving 24 for the 16-unit smiley would not enlarge it but
    // leave it small in the upper left corner.
    const auto glyph = [&root](const char* name, int size, MenuDrawing draw) {
        SaveAllScales(root.filePath(QStringLiteral("glyphs/") + QLatin1String(name)),
                      [=](int scale) { return RenderSquare(size, size, draw, scale); });
    };
    glyph("smiley", 16, DrawSmiley);
    glyph("draw", 24, DrawDealerDraw);
    glyph("ok", 24, DrawCheck);
    // This picture is not square, so it goes straight to Render, giving 41 x 40, 82 x 80 and 123 x
    // 120.
    SaveAllScales(root.filePath(QStringLiteral("glyphs/trophy")),
                  [](int scale) { return Render(41, 40, DrawLaurelTrophy, scale); });
}

}  // namespace trivo
