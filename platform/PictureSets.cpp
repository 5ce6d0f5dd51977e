// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PictureSets.h"

#include <QImage>
#include <QLoggingCategory>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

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

// A picture as a decoding thread left it; made a pixmap on the GUI thread.
struct DecodedPicture {
    Loaded result = Loaded::Missing;
    QImage image;
};

// Every picture in the screen's own 32-bit format: a painter draws it onto the window's
// backing store without converting a pixel, however often the card is painted.
DecodedPicture DecodePixels(const SetSource& source, const QByteArray& data) {
    QImage image = source.type == kJpegType ? DecodeJpeg(data, QImage::Format_RGB32)
                                            : DecodeOwnImage(data, "bmp");
    if (image.isNull()) return {Loaded::Unreadable, {}};
    // A bitmap's few colours come as a palette (a 1-bit one would even be drawn as a stencil
    // in the pen's colour); spelt out once here they cost nothing at each paint.
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    return {Loaded::Picture, std::move(image)};
}

// Makes the decoded picture the set's own; one that could not be decoded leaves it empty.
void Adopt(QPixmap& picture, const SetSource& source, int index, DecodedPicture&& decoded) {
    const QString name = PictureName(source, index);
    if (decoded.result != Loaded::Picture) {
        qCWarning(lcPictures) << "picture" << name << "cannot be decoded; it shows empty";
        return;
    }
    picture = QPixmap::fromImage(std::move(decoded.image), Qt::NoFormatConversion);
    RegisterSharpPicture(picture, source.type, name);
}

// Worker threads beside the GUI thread for decoding a set: as many as the cores this process
// may run on allow, none on a single core, where they would only take turns with it.
int HelperThreads() { return std::clamp(QThread::idealThreadCount() - 1, 0, 3); }

}  // namespace

bool LoadJpegResource(const QString& name, QPixmap& picture) {
    const std::optional<QByteArray> data = FindResourceData(kJpegType, name);
    DecodedPicture decoded = data ? DecodePixels(kSources[0], *data) : DecodedPicture{};
    picture = decoded.result == Loaded::Picture ? QPixmap::fromImage(std::move(decoded.image))
                                                : QPixmap();
    return decoded.result == Loaded::Picture;
}

PictureStore::PictureStore() { SelectPictureSet(0); }

PictureStore::~PictureStore() { Release(); }

bool PictureStore::LoadPictureSets() {
    Release();
    int missing = 0;
    QString firstMissing;
    for (int style = 0; style < kDeckStyles; ++style) {
        const SetSource& source = kSources[style];
        for (int index = 0; index < kPicturesPerSet; ++index) {
            const QString name = PictureName(source, index);
            std::optional<QByteArray> data = FindResourceData(source.type, name);
            if (!data) {
                if (missing++ == 0) firstMissing = name;
                continue;
            }
            // Only JPEG data is checked at start; a bitmap that cannot be read shows empty.
            if (source.type == kJpegType && !JpegHeaderReads(*data)) {
                qCWarning(lcPictures) << "picture" << name << "is not a readable JPEG stream";
                Release();
                return false;
            }
            pending_[style][index] = Pending{std::move(*data), true};
        }
    }
    // A missing picture is not an error: it stays empty and shows as nothing.
    if (missing > 0)
        qCWarning(lcPictures) << missing << "card pictures are missing, the first" << firstMissing;
    return true;
}

int PictureStore::ValidStyle(int deckStyle) {
    return deckStyle >= 0 && deckStyle < kDeckStyles ? deckStyle : 0;
}

void PictureStore::DecodeOne(int style, int index) const {
    Pending& pending = pending_[style][index];
    if (!pending.waiting) return;
    DecodedPicture decoded = DecodePixels(kSources[style], pending.data);
    pending = Pending{};
    Adopt(sets_[style][index], kSources[style], index, std::move(decoded));
}

void PictureStore::DecodeSet(int style) const {
    style = ValidStyle(style);
    std::array<Pending, kPicturesPerSet>& set = pending_[style];
    if (std::none_of(set.begin(), set.end(), [](const Pending& p) { return p.waiting; })) return;
    const int helpers = HelperThreads();
    if (helpers == 0) {
        for (int index = 0; index < kPicturesPerSet; ++index) DecodeOne(style, index);
        return;
    }
    // The pixels are decoded side by side into images; the pixmaps are made here after.
    std::array<DecodedPicture, kPicturesPerSet> decoded;
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int index; (index = next.fetch_add(1)) < kPicturesPerSet;) {
            if (set[index].waiting) decoded[index] = DecodePixels(kSources[style], set[index].data);
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(helpers));
    for (int i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    for (int index = 0; index < kPicturesPerSet; ++index) {
        if (!set[index].waiting) continue;
        set[index] = Pending{};
        Adopt(sets_[style][index], kSources[style], index, std::move(decoded[index]));
    }
}

const PictureList& PictureStore::PictureSets(int deckStyle) const {
    DecodeSet(deckStyle);
    return sets_[ValidStyle(deckStyle)];
}

const QPixmap& PictureStore::Picture(int deckStyle, int index) const {
    const int style = ValidStyle(deckStyle);
    if (index < 0 || index >= kPicturesPerSet) index = 0;
    DecodeOne(style, index);
    return sets_[style][index];
}

const CardPictureRefs& PictureStore::CardPictures() const {
    DecodeActiveSet();
    return cardPictures_;
}

const QPixmap& PictureStore::CardPicture(int code) const {
    DecodeActiveSet();
    return *cardPictures_[code];
}

int PictureStore::DecodedPictures() const {
    int count = 0;
    for (const PictureList& set : sets_)
        for (const QPixmap& picture : set) count += picture.isNull() ? 0 : 1;
    return count;
}

void PictureStore::SelectPictureSet(int deckStyle) {
    activeStyle_ = ValidStyle(deckStyle);
    const PictureList& set = sets_[activeStyle_];
    for (int index = 0; index < kPicturesPerSet; ++index) cardPictures_[index] = &set[index];
}

bool PictureStore::ChangeDeckStyle(MatchState& state, int newStyle) {
    if (newStyle == state.DeckStyle) return false;
    // Only the three styles the deck dialog offers can be chosen.
    if (newStyle < 0 || newStyle >= kDeckStyles) return false;
    state.DeckStyle = newStyle;
    SelectPictureSet(newStyle);
    DecodeActiveSet();
    return true;
}

void PictureStore::Release() {
    for (PictureList& set : sets_) {
        for (const QPixmap& picture : set) ForgetSharpPicture(picture);
        set.fill(QPixmap());
    }
    for (auto& set : pending_) set.fill(Pending{});
}

}  // namespace trivo
