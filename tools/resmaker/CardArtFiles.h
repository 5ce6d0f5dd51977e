// SPDX-License-Identifier: GPL-3.0-or-later
// Writers for the exact file formats the card pictures travel in: baseline JPEG through libjpeg,
// and uncompressed Windows bitmaps with a palette (1 and 4 bits per pixel), written byte by byte.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace trivo {

// Baseline (sequential) 24-bit JPEG with fixed Huffman optimisation. Colour planes keep full
// resolution unless halveChroma, which halves them both ways (4:2:0).
bool WriteJpegFile(const QImage& image, const QString& path, int quality, bool halveChroma = false);

// Palette bitmap: every pixel of `image` is mapped to the nearest entry of `palette`
// (2 entries give 1 bit per pixel, up to 16 give 4 bits). Bottom-up rows padded to 4 bytes.
bool WritePaletteBmpFile(const QImage& image, const std::vector<QRgb>& palette,
                         const QString& path);

// The same palette mapping written as an 8-bit palette PNG: the larger drawings of the French
// set, where an uncompressed bitmap would be many times the size.
bool WritePalettePngFile(const QImage& image, const std::vector<QRgb>& palette,
                         const QString& path);

// The bytes WritePaletteBmpFile writes; exposed so the format can be checked without a file.
QByteArray EncodePaletteBmp(const QImage& image, const std::vector<QRgb>& palette);

// Index of the palette entry closest to `colour` (squared RGB distance, first one on ties).
int NearestPaletteIndex(QRgb colour, const std::vector<QRgb>& palette);

}  // namespace trivo
