#include "platform/PictureSets.h"

#include <QImage>
#include <QLoggingCategory>
#include <thread>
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

// A picture as its worker thread decoded it; made a pixmap on the GUI thread.
struct DecodedPicture {
    Loaded result = Loaded::Missing;
    QImage image;
};

DecodedPicture DecodeJpegResource(const QString& name) {
    const std::optional<QByteArray> data = FindResourceData(kJpegType, name);
    if (!data) return {};
    // Three bytes a pixel: the sets live for the whole run, and drawing one card reads so few
    // pixels that their conversion on the way to the screen costs nothing to see.
    QImage image = DecodeJpeg(*data, QImage::Format_RGB888);
    if (image.isNull()) return {Loaded::Unreadable, {}};
    return {Loaded::Picture, std::move(image)};
}

// Bitmaps go through Qt's own BMP reader, as the system's bitmap loader would. One that
// cannot be read stays empty like a missing one: only JPEG data is checked at start. The two
// colours of a face (sixteen of the back) stay a palette: a quarter of the memory of 32-bit
// pixels, and drawn the same.
DecodedPicture DecodeBitmapResource(const QString& name) {
    const std::optional<QByteArray> data = FindResourceData(kBitmapType, name);
    if (!data) return {};
    QImage image = DecodeOwnImage(*data, "bmp");
    if (image.isNull()) return {Loaded::Unreadable, {}};
    // A 1-bit pixmap would be drawn as a stencil in the pen's colour; 8 bits keep the colours.
    if (image.depth() < 8) image = image.convertToFormat(QImage::Format_Indexed8);
    return {Loaded::Picture, std::move(image)};
}

DecodedPicture DecodePicture(const SetSource& source, const QString& name) {
    return source.type == kJpegType ? DecodeJpegResource(name) : DecodeBitmapResource(name);
}

QPixmap ToPixmap(QImage&& image) {
    // Indexed pictures keep their palette; 32-bit ones are taken over without a copy.
    return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
}

}  // namespace

bool LoadJpegResource(const QString& name, QPixmap& picture) {
    DecodedPicture decoded = DecodeJpegResource(name);
    picture = decoded.result == Loaded::Picture ? ToPixmap(std::move(decoded.image)) : QPixmap();
    return decoded.result == Loaded::Picture;
}

// The three sets being decoded, each by a thread of its own that writes only its own list.
struct PictureStore::Decoding {
    std::array<std::array<DecodedPicture, kPicturesPerSet>, kDeckStyles> sets;
    std::array<std::thread, kDeckStyles> workers;

    Decoding() {
        for (int style = 0; style < kDeckStyles; ++style) {
            workers[style] = std::thread([this, style] {
                const SetSource& source = kSources[style];
                for (int index = 0; index < kPicturesPerSet; ++index)
                    sets[style][index] = DecodePicture(source, PictureName(source, index));
            });
        }
    }
    ~Decoding() { Finish(); }
    void Finish() {
        for (std::thread& worker : workers) {
            if (worker.joinable()) worker.join();
        }
    }
};

PictureStore::PictureStore() { SelectPictureSet(0); }

PictureStore::~PictureStore() = default;

void PictureStore::StartLoading() {
    if (decoding_) return;
    // Registered here, on this thread, before any worker looks a resource up.
    InitShellResources();
    decoding_ = std::make_unique<Decoding>();
}

bool PictureStore::LoadPictureSets() {
    Release();
    StartLoading();
    const std::unique_ptr<Decoding> decoding = std::move(decoding_);
    decoding->Finish();
    int missing = 0;
    QString firstMissing;
    for (int style = 0; style < kDeckStyles; ++style) {
        const SetSource& source = kSources[style];
        for (int index = 0; index < kPicturesPerSet; ++index) {
            DecodedPicture& decoded = decoding->sets[style][index];
            QPixmap& picture = sets_[style][index];
            // An unreadable bitmap counts as missing: only JPEG data is checked at start.
            if (decoded.result == Loaded::Unreadable && source.type == kBitmapType) {
                qCWarning(lcPictures) << "bitmap" << PictureName(source, index) << "cannot be read";
                decoded.result = Loaded::Missing;
            }
            if (decoded.result == Loaded::Picture) {
                picture = ToPixmap(std::move(decoded.image));
                RegisterSharpPicture(picture, source.type, PictureName(source, index));
            } else if (decoded.result == Loaded::Missing && missing++ == 0) {
                firstMissing = PictureName(source, index);
            } else if (decoded.result == Loaded::Unreadable) {
                qCWarning(lcPictures)
                    << "picture" << PictureName(source, index) << "is not a readable JPEG stream";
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
