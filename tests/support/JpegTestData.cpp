// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/JpegTestData.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>

namespace trivo::test {

// Draws a colour image, compresses it in memory with libjpeg and finds where the compressed pixel
// data starts. Red follows x, green follows y, and blue switches between 200 and 40 from pixel to
// pixel like a chessboard. The offset from ScanDataOffset marks where a stream from EncodeJpeg can
// be changed without touching its headers.
QImage TestPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 2 ? 200 : 40));
    return image;
}

QByteArray EncodeJpeg(const QImage& image, int quality, bool grey) {
    const QImage source = grey ? image.convertToFormat(QImage::Format_Grayscale8)
                               : image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(source.width());
    cinfo.image_height = JDIMENSION(source.height());
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // QImage pads lines to four bytes, so each row is fetched by constScanLine.
        JSAMPROW row = const_cast<JSAMPROW>(source.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Copied before the free: jpeg_mem_dest allocates the buffer and jpeg_destroy_compress leaves
    // it to the caller.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

qsizetype ScanDataOffset(const QByteArray& jpeg) {
    const qsizetype sos = jpeg.indexOf(QByteArray("\xff\xda", 2));
    if (sos < 0) return -1;
    // The big-endian length counts its own two bytes but not the marker: 00 0C gives 12, so the
    // data starts at sos + 14.
    const int length = (uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]);
    return sos + 2 + length;
}

}  // namespace trivo::test
