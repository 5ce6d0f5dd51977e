// SPDX-License-Identifier: GPL-3.0-or-later
// The 123 card pictures of the three deck styles, written into <outDir>/cards/.
#pragma once

#include <QString>

namespace trivo {

// Writes PiacBack.jpg, PiacCard1..40.jpg, NapoBack.jpg, NapoCard1..40.jpg, PokBack.bmp and
// PokCard1..40.bmp. False (with a message on stderr) when a file cannot be written.
bool WriteCardArt(const QString& outDir);

// A contact sheet of every picture under <outDir>/cards/ as it was written: one row per
// style at real size on a table-green ground, then the same again at twice the size.
bool WriteCardContactSheet(const QString& outDir, const QString& pngPath);

}  // namespace trivo
