// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing helpers shared by every card picture: the supersampled canvas, outline pens and
// shapes built from strokes. Pictures are designed in card pixels and rendered kSuper times
// larger, then reduced with area averaging, which gives clean edges without hinting tricks.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <functional>

namespace trivo::art {

constexpr int kSuper = 4;

// Device pixels per card pixel of the pictures drawn next: 1 for the pictures of the table's
// design size, 2 and 3 for the same art on screens that scale the window by that much.
void SetPixelScale(int scale);
int PixelScale();

// Renders `draw` (in card pixels) on a kSuper x canvas filled with `background` and returns the
// picture reduced to width x height card pixels, times the pixel scale.
QImage RenderSupersampled(int width, int height, QColor background,
                          const std::function<void(QPainter&)>& draw);

// An outline pen whose width is given in card pixels whatever the painter's transform is.
QPen Outline(QColor colour, double cardPixels = 0.55);

// Fills `path` with `fill` and strokes it with `outline`.
void FillOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QPen& outline);

// The area covered by stroking `path` with a round pen of `width` (units of the path).
QPainterPath StrokeArea(const QPainterPath& path, double width, Qt::PenCapStyle cap = Qt::RoundCap);

// A limb, sleeve or shaft: the polyline a-b(-c) widened to `width`, filled and outlined.
void DrawLimb(QPainter& p, QPointF a, QPointF b, double width, const QBrush& fill,
              const QPen& outline);
void DrawLimb(QPainter& p, QPointF a, QPointF b, QPointF c, double width, const QBrush& fill,
              const QPen& outline);

// Text as an outline path of the bundled system font, `height` = cap height in units, with its
// left edge at x and its baseline at y. Unhinted, so the result does not depend on the screen.
QPainterPath TextPath(const QString& text, double capHeight, bool serif, double condense = 1.0);

QColor Mix(QColor a, QColor b, double t);  // t = 0 gives a, 1 gives b

}  // namespace trivo::art
