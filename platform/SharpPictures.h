// SPDX-License-Identifier: GPL-3.0-or-later
// The card pictures for screens that scale the window: each picture of the picture sets also
// exists drawn at 2 and 3 times its size, and whoever draws a card asks here for the one that
// fits the device pixel ratio it paints at.
//
// The larger drawings stay as compressed data in the program's resources until a picture is
// first drawn at a ratio above 1; then that one picture is decoded, at once, and kept. At
// ratio 1 nothing is decoded and nothing changes. A ratio between 1 and 2 takes the 2x drawing
// and one above 2 the 3x drawing, each scaled down smoothly to the logical size.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringView>

class QPainter;

namespace trivo {

// `picture` (as loaded from resource `name` of `type`, JPEG or BITMAP) has larger drawings
// under the same name. Copies of the picture share this, as they share its pixels.
void RegisterSharpPicture(const QPixmap& picture, QStringView type, const QString& name);
// The picture of the program's own PNG at `path` (":/glyphs/trophy.png"), registered with its
// drawings "<stem>@2x.png" and "<stem>@3x.png" beside it.
QPixmap SharpResourcePicture(const QString& path);
// Forgets what RegisterSharpPicture recorded for `picture`, with its decoded drawings.
void ForgetSharpPicture(const QPixmap& picture);

// The drawing of `picture` that fits `devicePixelRatio`: `picture` itself at a ratio of 1 or
// less and when it has no larger drawing (or that one cannot be read), otherwise the 2x or 3x
// drawing with its device pixel ratio set, so its logical size is that of `picture`.
QPixmap SharpPicture(const QPixmap& picture, qreal devicePixelRatio);

// How many larger drawings are decoded and kept right now (for tests and measurements).
int DecodedSharpPictures();

// Draws `picture` stretched to `target` as the card slots show cards: smoothly, from the
// drawing that fits the painter's device pixel ratio. A drawing whose size matches the target
// exactly is copied pixel for pixel.
void DrawCardPicture(QPainter& painter, const QRect& target, const QPixmap& picture);

}  // namespace trivo
