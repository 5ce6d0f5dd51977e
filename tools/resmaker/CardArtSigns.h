// SPDX-License-Identifier: GPL-3.0-or-later
// The four Italian suit signs, drawn at any size and angle: gold coins, goblets, swords and
// knotted batons. Sizes are in the painter's current units.
#pragma once

#include <QPainter>
#include <QPointF>

#include "tools/resmaker/CardArtStyle.h"

namespace trivo::art {

// A coin of `radius` centred on `centre`.
void DrawCoin(QPainter& p, const ItalianStyle& s, QPointF centre, double radius);
// A goblet `height` tall, standing upright, centred on `centre`.
void DrawCup(QPainter& p, const ItalianStyle& s, QPointF centre, double height);
// A sword `length` long centred on `centre`, tip up when angle = 0 (degrees, clockwise).
// `guard` scales the cross-guard, narrower where several swords stand close together.
void DrawSword(QPainter& p, const ItalianStyle& s, QPointF centre, double length, double angle,
               double bend, double guard = 1.0);
// A baton `length` long centred on `centre`, thick end up when angle = 0.
// `thick` widens it (the ace's baton is stouter than the pips').
void DrawClub(QPainter& p, const ItalianStyle& s, QPointF centre, double length, double angle,
              double thick = 1.0);

// A laurel branch along `stem`, leaves of `leaf` length alternating on both sides.
void DrawLaurel(QPainter& p, const ItalianStyle& s, const QPainterPath& stem, int leaves,
                double leaf);

// One sign of `suit`; `size` is the coin's diameter, the cup's height or the blade's length.
void DrawSign(QPainter& p, const ItalianStyle& s, ItalianSuit suit, QPointF centre, double size,
              double angle = 0.0);

}  // namespace trivo::art
