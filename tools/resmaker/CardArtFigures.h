// SPDX-License-Identifier: GPL-3.0-or-later
// The three face cards of the Italian decks: the knave standing, the knight on horseback and
// the king with his crown, each holding the sign of his suit. Figures fill `area` from the top
// of the head (or of the raised sign) down to the feet.
#pragma once

#include <QPainter>
#include <QRectF>

#include "tools/resmaker/CardArtStyle.h"

namespace trivo::art {

void DrawKnave(QPainter& p, const ItalianStyle& s, ItalianSuit suit, QRectF area);
void DrawKnight(QPainter& p, const ItalianStyle& s, ItalianSuit suit, QRectF area);
void DrawKing(QPainter& p, const ItalianStyle& s, ItalianSuit suit, QRectF area);

}  // namespace trivo::art
