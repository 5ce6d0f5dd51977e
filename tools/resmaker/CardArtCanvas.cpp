// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/resmaker/CardArtCanvas.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainterPathStroker>
#include <QRawFont>

namespace trivo::art {

namespace {
// Shared by the whole process: RenderSupersampled sizes its canvas by it and Outline its pens, so
// it must stay the same from the start of a drawing to its end. WriteSetsAt sets it before each
// batch and puts it back to 1 afterwards.
int pixelScale = 1;
}  // namespace

void SetPixelScale(int scale) { pixelScale = scale; }

int PixelScale() { return pixelScale; }

QImage RenderSupersampled(int width, int height, QColor background,
                          const std::function<void(QPainter&)>& draw) {
    const int factor = kSuper * pixelScale;
    QImage big(width * factor, height * factor, QImage::Format_ARGB32_Premultiplied);
    big.fill(background);
    {
        // The inner block ends the painter before the canvas is read for scaling. The painter's
        // scale lets draw work in card units whatever the output size: a 72-wide card at pixel
        // scale 2 comes out 144 wide.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(factor, factor);
        draw(p);
    }
    return big
        .scaled(width * pixelScale, height * pixelScale, Qt::IgnoreAspectRatio,
                Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// The width is in card units: 0.5 at pixel scale 2 gives kSuper canvas pixels, which shrink to 1
// pixel in the picture. A pen kept across SetPixelScale would keep its old width.
QPen Outline(QColor colour, double cardPixels) {
    // Cosmetic pens are measured in canvas pixels, so the width follows the whole scale.
    QPen pen(colour, cardPixels * kSuper * pixelScale);
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void FillOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QPen& outline) {
    // Filled first, since the stroke is centred on the path and its inner half must lie over the
    // fill.
    p.fillPath(path, fill);
    p.strokePath(path, outline);
}

QPainterPath StrokeArea(const QPainterPath& path, double width, Qt::PenCapStyle cap) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Overlapping pieces of the stroke are merged, so outlining the result draws no lines inside
    // the limb.
    return stroker.createStroke(path).simplified();
}

void DrawLimb(QPainter& p, QPointF a, QPointF b, double width, const QBrush& fill,
              const QPen& outline) {
    QPainterPath path(a);
    path.lineTo(b);
    FillOutlined(p, StrokeArea(path, width), fill, outline);
}

void DrawLimb(QPainter& p, QPointF a, QPointF b, QPointF c, double width, const QBrush& fill,
              const QPen& outline) {
    QPainterPath path(a);
    // b is the control point: the limb bends towards it but ends at c.
    path.quadTo(b, c);
    FillOutlined(p, StrokeArea(path, width), fill, outline);
}

namespace {

// The fonts come from their files, not from a family lookup, so a different font
// configuration cannot swap them silently.
QFont IndexFont(bool serif) {
    // Each font is loaded once, on first use. If the file cannot be loaded the family list is
    // empty, and the plain family name is looked up instead.
    static const QString sans = [] {
        const int id = QFontDatabase::addApplicationFont(
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString("DejaVu Sans") : families.first();
    }();
    static const QString serifFamily = [] {
        const int id = QFontDatabase::addApplicationFont(
            "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf");
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString("DejaVu Serif") : families.first();
    }();
    QFont font(serif ? serifFamily : sans);
    font.setBold(true);
    // With an em of 100 pixels, TextPath can use the digit height percentage directly as a length.
    font.setPixelSize(100);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

}  // namespace

QPainterPath TextPath(const QString& text, double capHeight, bool serif, double condense) {
    QPainterPath path;
    path.addText(0, 0, IndexFont(serif), text);
    // DejaVu's digits are 72.9% of the em square tall.
    const double scale = capHeight / 72.9;
    QTransform t;
    // A capHeight of 14.58 gives a scale of 0.2; condense narrows the width alone.
    t.scale(scale * condense, scale);
    const QPainterPath scaled = t.map(path);
    // The ink's left edge moves to x = 0, while the baseline stays at y = 0 with the digits above
    // it, in negative y.
    return scaled.translated(-scaled.boundingRect().left(), 0);
}

// t = 0 gives a and t = 1 gives b; red 0.2 and 0.6 at t = 0.25 give 0.3. Alpha is not carried
// over, so the result is opaque.
QColor Mix(QColor a, QColor b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace trivo::art
