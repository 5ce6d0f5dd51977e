// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SharpPictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPaintDevice>
#include <QPainter>
#include <QResource>
#include <QString>
#include <array>
#include <unordered_map>

#include "platform/JpegDecoder.h"
#include "platform/ResourceLookup.h"

namespace trivo {

namespace {

Q_LOGGING_CATEGORY(lcSharp, "trivo.pictures")

constexpr int kScales = 2;  // the 2x and the 3x drawing

// Where the larger drawings of a picture are, worked out only when one is first needed, so
// that registering the 123 pictures at start costs next to nothing.
enum class Source {
    CardJpeg,   // resource `name` under "JPEG@2X" / "JPEG@3X"
    CardPng,    // resource `name` under "PNG@2X" / "PNG@3X"
    PngBeside,  // the files "<name>@2x.png" / "<name>@3x.png", name without ".png"
};

struct Entry {
    Source source = Source::CardJpeg;
    QString name;
    std::array<QPixmap, kScales> decoded;
    std::array<bool, kScales> tried{};
};

QString LargerPath(const Entry& entry, int scale) {
    switch (entry.source) {
        case Source::CardJpeg:
            return ResourcePath(QStringLiteral("JPEG@%1X").arg(scale), entry.name);
        case Source::CardPng:
            return ResourcePath(QStringLiteral("PNG@%1X").arg(scale), entry.name);
        case Source::PngBeside:
            return entry.name + QStringLiteral("@%1x.png").arg(scale);
    }
    return {};
}

void ClearRegistry();

// Keyed by the picture's cache key, which every copy of a picture shares. Emptied when the
// application object goes, so that no picture outlives it.
std::unordered_map<qint64, Entry>& Registry() {
    static std::unordered_map<qint64, Entry> registry;
    static const bool cleared = (qAddPostRoutine(ClearRegistry), true);
    (void)cleared;
    return registry;
}

void ClearRegistry() { Registry().clear(); }

int ScaleFor(qreal devicePixelRatio) { return devicePixelRatio > 2.0 ? 3 : 2; }

QPixmap Decode(const Entry& entry, int scale) {
    const QString path = LargerPath(entry, scale);
    if (path.isEmpty()) return {};
    const QResource resource(path);
    if (!resource.isValid()) return {};
    const QByteArray data = resource.uncompressedData();
    // JPEG goes through the program's own reader, as the design-size pictures do.
    QImage image =
        entry.source == Source::CardJpeg ? DecodeJpeg(data) : DecodeOwnImage(data, "png");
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

void Register(const QPixmap& picture, Source source, const QString& name) {
    if (picture.isNull()) return;
    Entry entry;
    entry.source = source;
    entry.name = name;
    Registry().insert_or_assign(picture.cacheKey(), std::move(entry));
}

}  // namespace

void RegisterSharpPicture(const QPixmap& picture, QStringView type, const QString& name) {
    // The Italian sets' larger drawings are JPEG, the French set's palette PNG.
    const bool jpeg = type.compare(kJpegType, Qt::CaseInsensitive) == 0;
    Register(picture, jpeg ? Source::CardJpeg : Source::CardPng, name);
}

QPixmap SharpResourcePicture(const QString& path) {
    InitShellResources();
    const QPixmap picture = ReadOwnPicture(path);
    if (!path.endsWith(QLatin1String(".png"))) return picture;
    Register(picture, Source::PngBeside, path.chopped(4));
    return picture;
}

void ForgetSharpPicture(const QPixmap& picture) {
    if (!picture.isNull()) Registry().erase(picture.cacheKey());
}

QPixmap SharpPicture(const QPixmap& picture, qreal devicePixelRatio) {
    if (devicePixelRatio <= 1.0 || picture.isNull()) return picture;
    const auto found = Registry().find(picture.cacheKey());
    if (found == Registry().end()) return picture;
    const int scale = ScaleFor(devicePixelRatio);
    Entry& entry = found->second;
    const int slot = scale - 2;
    if (!entry.tried[slot]) {
        entry.tried[slot] = true;
        entry.decoded[slot] = Decode(entry, scale);
    }
    return entry.decoded[slot].isNull() ? picture : entry.decoded[slot];
}

int DecodedSharpPictures() {
    int count = 0;
    for (const auto& [key, entry] : Registry()) {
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
