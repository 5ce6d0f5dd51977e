#include "platform/SharpPictures.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QLoggingCategory>
#include <QPaintDevice>
#include <QPainter>
#include <QResource>
#include <QString>
#include <array>

#include "platform/JpegDecoder.h"
#include "platform/ResourceLookup.h"

namespace trivo {

namespace {

Q_LOGGING_CATEGORY(lcSharp, "trivo.pictures")

constexpr int kScales = 2;  // the 2x and the 3x drawing

struct Entry {
    bool jpeg = true;                    // decoded by the program's JPEG reader
    std::array<QString, kScales> paths;  // resource paths of the 2x and 3x drawings
    std::array<QPixmap, kScales> decoded;
    std::array<bool, kScales> tried{};
};

void ClearRegistry();

// Keyed by the picture's cache key, which every copy of a picture shares. Emptied when the
// application object goes, so that no picture outlives it.
QHash<qint64, Entry>& Registry() {
    static QHash<qint64, Entry> registry;
    static const bool cleared = (qAddPostRoutine(ClearRegistry), true);
    (void)cleared;
    return registry;
}

void ClearRegistry() { Registry().clear(); }

int ScaleFor(qreal devicePixelRatio) { return devicePixelRatio > 2.0 ? 3 : 2; }

QPixmap Decode(const Entry& entry, int scale) {
    const QString& path = entry.paths[scale - 2];
    QResource resource(path);
    if (path.isEmpty() || !resource.isValid()) return {};
    const QByteArray data = resource.uncompressedData();
    QImage image = entry.jpeg ? DecodeJpeg(data) : QImage::fromData(data);
    if (image.isNull()) {
        qCWarning(lcSharp) << "larger picture" << path << "cannot be read";
        return {};
    }
    if (image.format() == QImage::Format_Indexed8)
        image = image.convertToFormat(QImage::Format_RGB32);
    QPixmap picture = QPixmap::fromImage(std::move(image));
    picture.setDevicePixelRatio(scale);
    return picture;
}

void Register(const QPixmap& picture, bool jpeg, const QString& path2x, const QString& path3x) {
    if (picture.isNull()) return;
    Entry entry;
    entry.jpeg = jpeg;
    entry.paths = {path2x, path3x};
    Registry().insert(picture.cacheKey(), std::move(entry));
}

}  // namespace

void RegisterSharpPicture(const QPixmap& picture, QStringView type, QStringView name) {
    // The Italian sets' larger drawings are JPEG under "JPEG@2X", the French set's PNG.
    const bool jpeg = type.compare(kJpegType, Qt::CaseInsensitive) == 0;
    const auto path = [&](int scale) {
        return ResourcePath(QString::fromLatin1(jpeg ? "JPEG@%1X" : "PNG@%1X").arg(scale), name);
    };
    Register(picture, jpeg, path(2), path(3));
}

QPixmap SharpResourcePicture(const QString& path) {
    InitShellResources();
    const QPixmap picture(path);
    if (!path.endsWith(QLatin1String(".png"))) return picture;
    const QString stem = path.chopped(4);
    Register(picture, false, stem + QLatin1String("@2x.png"), stem + QLatin1String("@3x.png"));
    return picture;
}

void ForgetSharpPicture(const QPixmap& picture) {
    if (!picture.isNull()) Registry().remove(picture.cacheKey());
}

QPixmap SharpPicture(const QPixmap& picture, qreal devicePixelRatio) {
    if (devicePixelRatio <= 1.0 || picture.isNull()) return picture;
    const auto found = Registry().find(picture.cacheKey());
    if (found == Registry().end()) return picture;
    const int scale = ScaleFor(devicePixelRatio);
    Entry& entry = *found;
    const int slot = scale - 2;
    if (!entry.tried[slot]) {
        entry.tried[slot] = true;
        entry.decoded[slot] = Decode(entry, scale);
    }
    return entry.decoded[slot].isNull() ? picture : entry.decoded[slot];
}

int DecodedSharpPictures() {
    int count = 0;
    for (const Entry& entry : Registry()) {
        for (const QPixmap& picture : entry.decoded) count += picture.isNull() ? 0 : 1;
    }
    return count;
}

void DrawCardPicture(QPainter& painter, const QRect& target, const QPixmap& picture) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap drawing = SharpPicture(picture, ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (ratio > 1.0 && drawing.devicePixelRatio() == ratio &&
        drawing.deviceIndependentSize() == QSizeF(target.size())) {
        painter.drawPixmap(target.topLeft(), drawing);
    } else {
        painter.drawPixmap(target, drawing);
    }
}

}  // namespace trivo
