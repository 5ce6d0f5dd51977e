// The three deck styles' card pictures, loaded once at start from the program's resources.
// Index 0 of every list is the back, 1..40 the face of that card code.
#pragma once

#include <QPixmap>
#include <QString>
#include <array>
#include <memory>

#include "engine/Type_Var.h"

namespace trivo {

constexpr int kDeckStyles = 3;
constexpr int kPicturesPerSet = kCardCount + 1;

using PictureList = std::array<QPixmap, kPicturesPerSet>;
// The active set: references into one PictureList, shared, never copied.
using CardPictureRefs = std::array<const QPixmap*, kPicturesPerSet>;

class PictureStore {
  public:
    PictureStore();
    ~PictureStore();  // waits for a decoding still under way
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Starts decoding the 123 pictures on worker threads, one per set, while the caller goes
    // on building its windows; LoadPictureSets then waits for them. Calling it is optional.
    void StartLoading();
    // Loads all 123 pictures (finishing what StartLoading began). False when a JPEG cannot be
    // decoded; every list is then released (empty pictures) and nothing crashes that shows
    // one later. The French faces keep their few colours as 8-bit indexed pictures.
    bool LoadPictureSets();
    const PictureList& PictureSets(int deckStyle) const;
    // Always 41 valid pointers (to empty pictures when nothing is loaded).
    const CardPictureRefs& CardPictures() const { return cardPictures_; }
    const QPixmap& CardPicture(int code) const { return *cardPictures_[code]; }
    // Makes CardPictures refer to the set of deckStyle (a style outside 0..2 reads as 0).
    void SelectPictureSet(int deckStyle);
    // The deck change rule: same style, nothing at all; otherwise the style and the list.
    // Returns true when the style changed.
    bool ChangeDeckStyle(MatchState& state, int newStyle);
    void Release();

  private:
    struct Decoding;
    std::unique_ptr<Decoding> decoding_;
    std::array<PictureList, kDeckStyles> sets_;
    CardPictureRefs cardPictures_{};
};

// Decodes the JPEG resource `name` (any case) into picture; false, with picture empty,
// when the resource is missing or is not a readable JPEG stream. Never ends the process.
bool LoadJpegResource(const QString& name, QPixmap& picture);

}  // namespace trivo
