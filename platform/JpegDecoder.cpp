#include "platform/JpegDecoder.h"

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

namespace trivo {

namespace {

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

void InstallErrorManager(jpeg_decompress_struct& cinfo, ErrorManager& errors) {
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpBack;
    errors.base.emit_message = OnMessage;
    errors.base.output_message = Silent;
}

// Only plain C objects live in this frame, so leaving it by longjmp skips no destructor.
bool HeaderReads(const unsigned char* bytes, unsigned long size) {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    InstallErrorManager(cinfo, errors);
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, size);
    jpeg_read_header(&cinfo, TRUE);
    const bool supported = Supported(cinfo);
    jpeg_destroy_decompress(&cinfo);
    return supported;
}

// Only plain C objects live in this frame, so leaving it by longjmp skips no destructor.
// `out` belongs to the caller; on failure the caller drops whatever it holds.
bool DecodeInto(const unsigned char* bytes, unsigned long size, QImage::Format format,
                QImage& out) {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    InstallErrorManager(cinfo, errors);
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, size);
    jpeg_read_header(&cinfo, TRUE);
    if (!Supported(cinfo)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Decode straight into the rows of the picture's format: 32 bits with opaque alpha in
    // the display's order, or three bytes red, green, blue.
    const bool packed = format == QImage::Format_RGB888;
    cinfo.out_color_space = packed ? JCS_RGB : kNativeOrder;
    // The fast integer transform: at card size its error is invisible and it decodes sooner.
    cinfo.dct_method = JDCT_IFAST;
    jpeg_start_decompress(&cinfo);
    out = QImage(int(cinfo.output_width), int(cinfo.output_height),
                 packed ? QImage::Format_RGB888 : QImage::Format_RGB32);
    if (out.isNull()) {
        jpeg_destroy_decompress(&cinfo);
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
        jpeg_read_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

QImage DecodeJpeg(QByteArrayView data, QImage::Format format) {
    QImage image;
    if (data.isEmpty()) return image;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    if (!DecodeInto(bytes, static_cast<unsigned long>(data.size()), format, image))
        image = QImage();
    return image;
}

bool JpegHeaderReads(QByteArrayView data) {
    if (data.isEmpty()) return false;
    return HeaderReads(reinterpret_cast<const unsigned char*>(data.data()),
                       static_cast<unsigned long>(data.size()));
}

}  // namespace trivo
