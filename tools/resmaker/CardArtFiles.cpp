// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/resmaker/CardArtFiles.h"

#include <jpeglib.h>

#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace trivo {

namespace {

// Replaces an existing file's contents. A file that can't be opened and a write that takes fewer
// bytes than given both come back as false.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

// Low byte first whatever the machine's own order, as bitmaps need: 0x1234 is appended as 34 12.
// PutU32 builds on this, low half first.
void PutU16(QByteArray& out, unsigned value) {
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

void PutU32(QByteArray& out, unsigned value) {
    PutU16(out, value & 0xffff);
    PutU16(out, value >> 16);
}

}  // namespace

bool WriteJpegFile(const QImage& image, const QString& path, int quality, bool halveChroma) {
    // Three bytes per pixel in R, G, B order, which is what input_components and in_color_space
    // promise libjpeg below.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error manager must be in place before jpeg_create_compress, which can already report
    // through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one with malloc and enlarges it as needed. The final
    // pointer and size are only set by jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space set first, and resets quality and sampling, so both are adjusted after
    // it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // jpeg_set_defaults halves the colour planes by giving the brightness plane twice their
    // sampling; one factor for every plane keeps them all at full resolution.
    if (!halveChroma) {
        for (int c = 0; c < cinfo.num_components; ++c) {
            cinfo.comp_info[c].h_samp_factor = 1;
            cinfo.comp_info[c].v_samp_factor = 1;
        }
    }
    cinfo.optimize_coding = TRUE;  // smaller files, still one fixed output for one input

    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. Rows are fetched one at a
    // time because QImage pads them to 4 bytes: 5 pixels take 15 bytes but occupy 16.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    // Copies the data, so libjpeg's buffer can be freed before the file is written.
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return WriteBytes(path, bytes);
}

int NearestPaletteIndex(QRgb colour, const std::vector<QRgb>& palette) {
    int best = 0;
    // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry always
    // replaces it. An empty palette yields index 0.
    int bestDistance = 1 << 30;
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = qRed(colour) - qRed(palette[i]);
        const int dg = qGreen(colour) - qGreen(palette[i]);
        const int db = qBlue(colour) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

QByteArray EncodePaletteBmp(const QImage& image, const std::vector<QRgb>& palette) {
    const int bits = palette.size() <= 2 ? 1 : 4;
    const int colours = bits == 1 ? 2 : 16;
    const int width = image.width();
    const int height = image.height();
    // Rounds the row up to whole 32-bit words: 71 pixels at 4 bits are 284 bits, so 9 words or 36
    // bytes.
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    const unsigned headerBytes = 14 + 40 + 4 * colours;
    const unsigned pixelBytes = unsigned(rowBytes * height);

    QByteArray out;
    // BITMAPFILEHEADER
    out.append('B');
    out.append('M');
    PutU32(out, headerBytes + pixelBytes);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU32(out, headerBytes);
    // BITMAPINFOHEADER: positive height means the rows are stored bottom-up.
    PutU32(out, 40);
    PutU32(out, unsigned(width));
    PutU32(out, unsigned(height));
    PutU16(out, 1);
    PutU16(out, unsigned(bits));
    PutU32(out, 0);  // BI_RGB, uncompressed
    PutU32(out, pixelBytes);
    PutU32(out, 2835);  // 72 dots per inch
    PutU32(out, 2835);
    PutU32(out, unsigned(colours));
    PutU32(out, unsigned(colours));
    for (int i = 0; i < colours; ++i) {
        // Fills the table up to its declared size. No pixel refers to these black entries, since
        // the search covers only the given palette.
        const QRgb c = i < int(palette.size()) ? palette[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }

    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = height - 1; y >= 0; --y) {
        // Starts zeroed because indices are OR-ed in, which also leaves the padding at zero.
        QByteArray row(rowBytes, '\0');
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int index = NearestPaletteIndex(line[x], palette);
            if (bits == 1) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                if (index) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            } else {
                // The left pixel of a pair takes the high half: indices 3 and 10 make 0x3A.
                const int shift = (x % 2 == 0) ? 4 : 0;
                row[x / 2] = char(row[x / 2] | (index << shift));
            }
        }
        out.append(row);
    }
    return out;
}

bool WritePaletteBmpFile(const QImage& image, const std::vector<QRgb>& palette,
                         const QString& path) {
    return WriteBytes(path, EncodePaletteBmp(image, palette));
}

bool WritePalettePngFile(const QImage& image, const std::vector<QRgb>& palette,
                         const QString& path) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    // Rebuilt with qRgb so every entry is opaque, whatever alpha the palette carries. The order is
    // kept, so indices match.
    for (QRgb c : palette) table.append(qRgb(qRed(c), qGreen(c), qBlue(c)));
    indexed.setColorTable(table);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        // Indices are stored in one byte, so the palette may have at most 256 entries.
        for (int x = 0; x < rgb.width(); ++x) out[x] = uchar(NearestPaletteIndex(line[x], palette));
    }
    return indexed.save(path, "PNG");
}

}  // namespace trivo
