#include "platform/PictureSets.h"

#include <QImage>
#include <QLoggingCategory>
#include <utility>

#include "platform/JpegDecoder.h"
#include "platform/ResourceLookup.h"
#include "platform/SharpPictures.h"

namespace trivo {

namespace {

Q_LOGGING_CATEGORY(lcPictures, "trivo.pictures")

enum class Loaded { Picture, Missing, Unreadable };

struct SetSource {
    QStringView type;
    QStringView backName;
    QStringView cardPrefix;
};

// In DeckStyle order: Piacentine, Napoletane, Francesi.
constexpr std::array<SetSource, kDeckStyles> kSources{{
    {kJpegType, u"PiacBack", u"PiacCard"},
    {kJpegType, u"NapoBack", u"NapoCard"},
    {kBitmapType, u"PokBack", u"PokCard"},
}};

QString PictureName(const SetSource& source, int index) {
    if (index == 0) return source.backName.toString();
    return source.cardPrefix.toString() + QString::number(index);
}

Loaded LoadJpeg(const QString& name, QPixmap& picture) {
    picture = QPixmap();
    const std::optional<QByteArray> data = FindResourceData(kJpegType, name);
    if (!data) return Loaded::Missing;
    QImage image = DecodeJpeg(*data);
    if (image.isNull()) return Loaded::Unreadable;
    picture = QPixmap::fromImage(std::move(image));
    return Loaded::Picture;
}

// Bitmaps go through Qt's own BMP reader, as the system's bitmap loader would. One that
// cannot be read stays empty like a missing one: only JPEG data is checked at start.
Loaded LoadBitmap(const QString& name, QPixmap& picture) {
    picture = QPixmap();
    const std::optional<QByteArray> data = FindResourceData(kBitmapType, name);
    if (!data) return Loaded::Missing;
    const QImage image = DecodeOwnImage(*data, "bmp");
    if (image.isNull()) {
        qCWarning(lcPictures) << "bitmap" << name << "cannot be read";
        return Loaded::Missing;
    }
    picture = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
    return Loaded::Picture;
}

}  // namespace

bool LoadJpegResource(const QString& name, QPixmap& picture) {
    return LoadJpeg(name, picture) == Loaded::Picture;
}

PictureStore::PictureStore() { SelectPictureSet(0); }

bool PictureStore::LoadPictureSets() {
    Release();
    int missing = 0;
    QString firstMissing;
    for (int style = 0; style < kDeckStyles; ++style) {
        const SetSource& source = kSources[style];
        for (int index = 0; index < kPicturesPerSet; ++index) {
            const QString name = PictureName(source, index);
            QPixmap& picture = sets_[style][index];
            const Loaded result =
                source.type == kJpegType ? LoadJpeg(name, picture) : LoadBitmap(name, picture);
            if (result == Loaded::Picture) RegisterSharpPicture(picture, source.type, name);
            if (result == Loaded::Missing && missing++ == 0) {
                firstMissing = name;
            } else if (result == Loaded::Unreadable) {
                qCWarning(lcPictures) << "picture" << name << "is not a readable JPEG stream";
                Release();
                return false;
            }
        }
    }
    // A missing picture is not an error: it stays empty and shows as nothing.
    if (missing > 0)
        qCWarning(lcPictures) << missing << "card pictures are missing, the first" << firstMissing;
    return true;
}

const PictureList& PictureStore::PictureSets(int deckStyle) const {
    return sets_[deckStyle >= 0 && deckStyle < kDeckStyles ? deckStyle : 0];
}

void PictureStore::SelectPictureSet(int deckStyle) {
    const PictureList& set = PictureSets(deckStyle);
    for (int index = 0; index < kPicturesPerSet; ++index) cardPictures_[index] = &set[index];
}

bool PictureStore::ChangeDeckStyle(MatchState& state, int newStyle) {
    if (newStyle == state.DeckStyle) return false;
    // Only the three styles the deck dialog offers can be chosen.
    if (newStyle < 0 || newStyle >= kDeckStyles) return false;
    state.DeckStyle = newStyle;
    SelectPictureSet(newStyle);
    return true;
}

void PictureStore::Release() {
    for (PictureList& set : sets_) {
        for (const QPixmap& picture : set) ForgetSharpPicture(picture);
        set.fill(QPixmap());
    }
}

}  // namespace trivo
