// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ResourceLookup.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>

// Q_INIT_RESOURCE names a function at global scope, so it cannot be used inside a namespace.
static void RegisterShellResources() {
    Q_INIT_RESOURCE(cards);
    Q_INIT_RESOURCE(cards_large);
    Q_INIT_RESOURCE(shell);
}

namespace trivo {

void InitShellResources() {
    static const bool registered = (RegisterShellResources(), true);
    (void)registered;
}

QString ResourcePath(QStringView type, QStringView name) {
    const auto unsafe = [](QStringView part) {
        return part.isEmpty() || part.contains(u'/') || part.contains(u'\\');
    };
    if (unsafe(type) || unsafe(name)) return {};
    return QStringLiteral(":/") + type.toString().toUpper() + u'/' + name.toString().toUpper();
}

std::optional<QByteArray> FindResourceData(QStringView type, QStringView name) {
    InitShellResources();
    const QString path = ResourcePath(type, name);
    if (path.isEmpty()) return std::nullopt;
    const QResource resource(path);
    if (!resource.isValid()) return std::nullopt;
    // Stored data lives in the program for the whole run: hand it out without a copy.
    if (resource.compressionAlgorithm() == QResource::NoCompression && resource.data() &&
        resource.size() > 0) {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       static_cast<qsizetype>(resource.size()));
    }
    QByteArray data = resource.uncompressedData();
    if (data.isNull()) {
        // Null for a folder and for an empty file; only the empty file is a resource.
        if (QFileInfo(path).isDir()) return std::nullopt;
        data = QByteArray("");
    }
    return data;
}

namespace {

QImage ReadWithBuiltInReader(QImageReader& reader) {
    // With the format named and detection off, the reader takes the built-in handler.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The built-in reader for the picture at `path`, or none for a name of another kind.
std::optional<QByteArray> OwnFormat(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp")) return std::nullopt;
    InitShellResources();
    return suffix.toLatin1();
}

}  // namespace

QImage ReadOwnImage(const QString& path) {
    const std::optional<QByteArray> format = OwnFormat(path);
    if (!format) return {};
    QImageReader reader(path, *format);
    return ReadWithBuiltInReader(reader);
}

QSize ReadOwnImageSize(const QString& path) {
    const std::optional<QByteArray> format = OwnFormat(path);
    if (!format) return {};
    QImageReader reader(path, *format);
    reader.setAutoDetectImageFormat(false);  // the built-in handler, as ReadOwnImage takes
    return reader.canRead() ? reader.size() : QSize();
}

QPixmap ReadOwnPicture(const QString& path) { return QPixmap::fromImage(ReadOwnImage(path)); }

QImage DecodeOwnImage(const QByteArray& data, const char* format) {
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer, format);
    return ReadWithBuiltInReader(reader);
}

}  // namespace trivo
