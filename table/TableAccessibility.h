// SPDX-License-Identifier: GPL-3.0-or-later
// How the table window looks to assistive technology: each card picture is a graphic (a
// button for the player's hand cards) named by what it shows and where it lies, the spoken
// news is a notification with text, and in the menu bar the flag, named by its language,
// stands where the blank spacer would be read as an empty item.
#pragma once

#include <QString>
#include <optional>

#include "engine/CardNames.h"

class QWidget;

namespace trivo {

// What the accessible interface of a card picture asks of the window the picture lies in; the
// table window provides it.
class CardReader {
  public:
    // The picture's name: the card it shows, where it lies, what a hand card would take.
    virtual QString SpokenCardName(const QWidget* card) const = 0;
    // The keys of the hand cards, while they are still to be told; empty after.
    virtual QString HandKeysHint() const = 0;
    // The player's hand card k pressed from outside (an assistive technology's press).
    virtual void PressHandCard(int k) = 0;

  protected:
    ~CardReader() = default;
};

// Registers the accessible interfaces of the table's own widgets; once per program.
void InstallTableAccessibility();

// Marks a card picture as one the player presses (the hand cards): a button that can be
// selected. Other card pictures are plain graphics.
void SetCardPressable(QWidget* card, bool pressable);
// The hand card's selected state, as the blue frame shows it; tells assistive technology.
void SetCardSelected(QWidget* card, bool selected);
bool CardSelected(const QWidget* card);

// The card picture `card` lies at `place`; `handSlot` is the player's slot 1..3 for the hand
// cards, 0 otherwise.
void SetCardPlace(QWidget* card, CardPlace place, int handSlot = 0);
// The card the picture shows now (0 for a back); its name changes with it.
void SetShownCard(QWidget* card, int code);
struct CardWhereabouts {
    CardPlace place;
    int handSlot;  // 1..3 for the player's hand cards, else 0
    int code;      // the card shown
};
// Where a picture lies and what it shows; none for a picture that was never placed.
std::optional<CardWhereabouts> WhereaboutsOf(const QWidget* card);

// A button's caption as a screen reader should say it: without the trailing dots.
QString SpokenCaption(const QString& caption);

}  // namespace trivo
