// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/JpegDecoder.h"

#include <jpeglib.h>

#include <QLoggingCategory>
#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include "platform/LateLibrary.h"

namespace trivo {

namespace {

Q_LOGGING_CATEGORY(lcJpeg, "trivo.pictures")

// libjpeg is opened when the first picture is decoded rather than by the dynamic linker at
// start: the first window shows no card, and the header check at start walks the markers
// itself. The package names the library in its Depends, as the linker no longer sees it.
static_assert(JPEG_LIB_VERSION == 62, "the library's file name below carries its version");
constexpr char kJpegLibrary[] = "libjpeg.so.62";

struct JpegLibrary {
    decltype(&jpeg_std_error) stdError = nullptr;
    decltype(&jpeg_CreateDecompress) createDecompress = nullptr;
    decltype(&jpeg_destroy_decompress) destroyDecompress = nullptr;
    decltype(&jpeg_mem_src) memSrc = nullptr;
    decltype(&jpeg_read_header) readHeader = nullptr;
    decltype(&jpeg_start_decompress) startDecompress = nullptr;
    decltype(&jpeg_read_scanlines) readScanlines = nullptr;
    decltype(&jpeg_finish_decompress) finishDecompress = nullptr;
    bool loaded = false;

    // Null when the library cannot be opened (said once): then no picture decodes. Opened
    // once for the run, by whichever decoding thread comes first.
    static const JpegLibrary* Get() {
        static const JpegLibrary library = Open();
        return library.loaded ? &library : nullptr;
    }

    static JpegLibrary Open() {
        JpegLibrary library;
        const LateLibrary file(kJpegLibrary);
        if (!file.IsOpen()) {
            qCWarning(lcJpeg) << kJpegLibrary << "cannot be opened:" << file.Error().c_str();
            return library;
        }
        library.loaded = file.Find(library.stdError, "jpeg_std_error") &&
                         file.Find(library.createDecompress, "jpeg_CreateDecompress") &&
                         file.Find(library.destroyDecompress, "jpeg_destroy_decompress") &&
                         file.Find(library.memSrc, "jpeg_mem_src") &&
                         file.Find(library.readHeader, "jpeg_read_header") &&
                         file.Find(library.startDecompress, "jpeg_start_decompress") &&
                         file.Find(library.readScanlines, "jpeg_read_scanlines") &&
                         file.Find(library.finishDecompress, "jpeg_finish_decompress");
        if (!library.loaded) qCWarning(lcJpeg) << kJpegLibrary << "lacks a function";
        return library;
    }
};

// libjpeg reports fatal errors through error_exit, which must not return; the default one
// calls exit(). Ours jumps back into DecodeInto. Warnings (a truncated stream, corrupt
// entropy data) would otherwise be "repaired" with grey blocks, so they abort as well.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->back, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0) JumpBack(cinfo);  // a warning: the data is damaged
}

void Silent(j_common_ptr) {}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kNativeOrder = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE kNativeOrder = JCS_EXT_ARGB;
#endif

// A damaged header can claim any size; no picture of ours comes near this.
constexpr JDIMENSION kMaxSide = 4096;
constexpr JDIMENSION kRowBatch = 16;

bool Supported(const jpeg_decompress_struct& cinfo) {
    return cinfo.jpeg_color_space != JCS_CMYK && cinfo.jpeg_color_space != JCS_YCCK &&
           cinfo.image_width <= kMaxSide && cinfo.image_height <= kMaxSide;
}

void InstallErrorManager(const JpegLibrary& jpeg, jpeg_decompress_struct& cinfo,
                         ErrorManager& errors) {
    cinfo.err = jpeg.stdError(&errors.base);
    errors.base.error_exit = JumpBack;
    errors.base.emit_message = OnMessage;
    errors.base.output_message = Silent;
}

// Only plain C objects live in this frame, so leaving it by longjmp skips no destructor.
// `out` belongs to the caller; on failure the caller drops whatever it holds.
bool DecodeInto(const JpegLibrary& jpeg, const unsigned char* bytes, unsigned long size,
                QImage::Format format, QImage& out) {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    InstallErrorManager(jpeg, cinfo, errors);
    if (setjmp(errors.back)) {
        jpeg.destroyDecompress(&cinfo);
        return false;
    }
    // What the jpeg_create_decompress macro expands to.
    jpeg.createDecompress(&cinfo, JPEG_LIB_VERSION, sizeof cinfo);
    jpeg.memSrc(&cinfo, bytes, size);
    jpeg.readHeader(&cinfo, TRUE);
    if (!Supported(cinfo)) {
        jpeg.destroyDecompress(&cinfo);
        return false;
    }
    // Decode straight into the rows of the picture's format: 32 bits with opaque alpha in
    // the display's order, or three bytes red, green, blue.
    const bool packed = format == QImage::Format_RGB888;
    cinfo.out_color_space = packed ? JCS_RGB : kNativeOrder;
    // The fast integer transform: at card size its error is invisible and it decodes sooner.
    cinfo.dct_method = JDCT_IFAST;
    jpeg.startDecompress(&cinfo);
    out = QImage(int(cinfo.output_width), int(cinfo.output_height),
                 packed ? QImage::Format_RGB888 : QImage::Format_RGB32);
    if (out.isNull()) {
        jpeg.destroyDecompress(&cinfo);
        return false;
    }
    // Rows are handed over a batch at a time, addressed directly in the picture's buffer.
    unsigned char* const bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    JSAMPROW rows[kRowBatch];
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION first = cinfo.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(kRowBatch, cinfo.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i) rows[i] = bits + (first + i) * stride;
        jpeg.readScanlines(&cinfo, rows, count);
    }
    jpeg.finishDecompress(&cinfo);
    jpeg.destroyDecompress(&cinfo);
    return true;
}

}  // namespace

QImage DecodeJpeg(QByteArrayView data, QImage::Format format) {
    QImage image;
    if (data.isEmpty()) return image;
    const JpegLibrary* jpeg = JpegLibrary::Get();
    if (jpeg == nullptr) return image;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    if (!DecodeInto(*jpeg, bytes, static_cast<unsigned long>(data.size()), format, image))
        image = QImage();
    return image;
}

// The markers are walked here rather than by a decompressor: the check runs at start for
// every JPEG picture, and setting up libjpeg for each would bring the whole library into
// memory before any picture is drawn. It reads what jpeg_read_header reads: the marker
// segments up to the start of the scan, and a frame libjpeg decodes (8-bit samples, a
// sequential or progressive process, grey or three components, a size DecodeJpeg takes).
bool JpegHeaderReads(QByteArrayView data) {
    const auto byte = [&data](qsizetype at) { return static_cast<unsigned char>(data[at]); };
    const qsizetype size = data.size();
    if (size < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return false;
    bool frame = false;
    qsizetype at = 2;
    while (true) {
        if (at >= size || byte(at) != 0xFF) return false;
        while (at < size && byte(at) == 0xFF) ++at;  // fill bytes
        if (at >= size) return false;
        const unsigned char marker = byte(at++);
        if (marker == 0x01) continue;  // TEM: no segment
        // A second start of image, an end of image or a restart before any scan.
        if (marker == 0xD8 || marker == 0xD9 || (marker >= 0xD0 && marker <= 0xD7)) return false;
        if (at + 2 > size) return false;
        const qsizetype length = (qsizetype(byte(at)) << 8) | byte(at + 1);
        if (length < 2 || at + length > size) return false;
        const qsizetype segment = at + 2;
        if (marker == 0xDA) {  // start of scan: the header is complete
            const int components = length >= 3 ? byte(segment) : 0;
            return frame && components >= 1 && components <= 4 && length == 6 + 2 * components;
        }
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // Baseline, extended and progressive, Huffman or arithmetic coded; libjpeg knows
            // no lossless or hierarchical frames.
            const bool decodable = marker == 0xC0 || marker == 0xC1 || marker == 0xC2 ||
                                   marker == 0xC9 || marker == 0xCA;
            if (frame || !decodable || length < 8) return false;
            const JDIMENSION height = (JDIMENSION(byte(segment + 1)) << 8) | byte(segment + 2);
            const JDIMENSION width = (JDIMENSION(byte(segment + 3)) << 8) | byte(segment + 4);
            const int components = byte(segment + 5);
            if (byte(segment) != 8 || height == 0 || width == 0 || height > kMaxSide ||
                width > kMaxSide || (components != 1 && components != 3) ||
                length != 8 + 3 * components)
                return false;
            frame = true;
        }
        at += length;
    }
}

}  // namespace trivo
