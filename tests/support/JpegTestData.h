// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG streams made in the test itself, so that the decoder can be fed good and damaged data.
#pragma once

#include <QByteArray>
#include <QImage>

namespace trivo::test {

// A picture with colour in both directions, so that a decoding mistake shows in the pixels.
QImage TestPicture(int width, int height);

// Baseline JPEG of `image`; grey writes one colour component.
QByteArray EncodeJpeg(const QImage& image, int quality = 90, bool grey = false);

// Offset of the first byte of entropy-coded data (just after the start-of-scan header).
qsizetype ScanDataOffset(const QByteArray& jpeg);

}  // namespace trivo::test
