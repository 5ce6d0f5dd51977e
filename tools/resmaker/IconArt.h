// SPDX-License-Identifier: GPL-3.0-or-later
// The small pictures the program carries besides the cards: the thirteen menu images, the
// program icon in several sizes and the button glyphs of the table window and the dialogs.
#pragma once

#include <QImage>
#include <QString>

namespace trivo {

constexpr int kMenuImages = 13;

// Writes menu/<index>.png, icons/trivo-<size>.png, icons/score-<size>.png and glyphs/*.png
// under outDir. The same program always writes the same bytes.
void WriteIconArt(const QString& outDir);

// One menu image, 16 x 16 with transparency; index 0..12 (the menu's image list order).
QImage MenuImage(int index);

// The program icon at size x size.
QImage ProgramIcon(int size);

}  // namespace trivo
