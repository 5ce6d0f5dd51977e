// SPDX-License-Identifier: GPL-3.0-or-later
// Composition of the Italian card pictures: pip layouts, aces, face cards, frame, rank index
// and the back, for either regional style.
#pragma once

#include <QImage>

#include "tools/resmaker/CardArtStyle.h"

namespace trivo::art {

// The face of card `code` (1..40) in style `s`, at the style's picture size.
QImage DrawItalianFace(const ItalianStyle& s, int code);
QImage DrawItalianBack(const ItalianStyle& s);

}  // namespace trivo::art
