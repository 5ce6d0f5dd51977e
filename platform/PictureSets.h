// SPDX-License-Identifier: GPL-3.0-or-later
// The three deck styles' card pictures, found once at start in the program's resources and
// decoded set by set when first drawn. Index 0 of every list is the back, 1..40 the face of
// that card code.
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <array>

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
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Finds all 123 pictures and reads the header of every JPEG; no pixels are decoded yet, so
    // the start costs next to nothing. False when a JPEG header cannot be read; every list is
    // then released (empty pictures) and nothing crashes that shows one later. A missing
    // picture, or a bitmap that cannot be read, stays empty.
    bool LoadPictureSets();
    // A set's pixels are decoded the first time one of these asks for them, all of the set at
    // once, on worker threads beside this one where there are cores for them. The pictures
    // are kept in the screen's own 32-bit format, so drawing one converts nothing.
    const PictureList& PictureSets(int deckStyle) const;
    // One picture of a set, decoded alone when its set is not decoded yet.
    const QPixmap& Picture(int deckStyle, int index) const;
    const QPixmap& CardPicture(int code) const;  // of the active set: decodes the set
    // The active set as references, always 41 valid pointers, for the dialogs, which keep
    // them and draw through them later: taking them decodes the active set, and so does each
    // change of the deck style afterwards.
    const CardPictureRefs& CardPictures() const;
    void DecodeActiveSet() const { DecodeSet(activeStyle_); }
    // How many pictures have had their pixels decoded (for tests and measurements).
    int DecodedPictures() const;

    // Makes CardPictures refer to the set of deckStyle (a style outside 0..2 reads as 0).
    void SelectPictureSet(int deckStyle);
    // The deck change rule: same style, nothing at all; otherwise the style and the list, and
    // the new set is decoded. Returns true when the style changed.
    bool ChangeDeckStyle(MatchState& state, int newStyle);
    void Release();

  private:
    // A picture found at start whose pixels are still to be decoded.
    struct Pending {
        QByteArray data;  // the resource's bytes, shared with the program's image
        bool waiting = false;
    };
    static int ValidStyle(int deckStyle);
    void DecodeSet(int style) const;
    void DecodeOne(int style, int index) const;

    // Filled in as decoding goes on: what the const readers see is always the finished set.
    mutable std::array<PictureList, kDeckStyles> sets_;
    mutable std::array<std::array<Pending, kPicturesPerSet>, kDeckStyles> pending_;
    int activeStyle_ = 0;
    CardPictureRefs cardPictures_{};
};

// Decodes the JPEG resource `name` (any case) into picture; false, with picture empty,
// when the resource is missing or is not a readable JPEG stream. Never ends the process.
bool LoadJpegResource(const QString& name, QPixmap& picture);

}  // namespace trivo
