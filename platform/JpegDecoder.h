// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes a JPEG stream held in memory through libjpeg's standard decompression interface.
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace trivo {

// The decoded picture in the display's native 32-bit format, or a null image when the data
// is not a complete, readable JPEG stream: a bad header, garbage, a truncated stream and
// corrupt entropy data all count as unreadable. libjpeg never ends the process from here.
// `format` is Format_RGB32 or, for a third less memory, Format_RGB888.
QImage DecodeJpeg(QByteArrayView data, QImage::Format format = QImage::Format_RGB32);

// True when the stream's header reads and names a picture DecodeJpeg takes (its sample size,
// components and size); the pixels are not looked at, so a stream damaged after its header
// passes. Every stream DecodeJpeg decodes passes.
bool JpegHeaderReads(QByteArrayView data);

}  // namespace trivo
