// SPDX-License-Identifier: GPL-3.0-or-later
// How the table window looks to assistive technology: each card picture is a graphic (a
// button for the player's hand cards) named by what it shows and where it lies, the spoken
// news is a notification with text, and in the menu bar the flag, named by its language,
// stands where the blank spacer would be read as an empty item.
#pragma once

class QWidget;

namespace trivo {

// Registers the accessible interfaces of the table's own widgets; once per program.
void InstallTableAccessibility();

// Marks a card picture as one the player presses (the hand cards): a button that can be
// selected. Other card pictures are plain graphics.
void SetCardPressable(QWidget* card, bool pressable);
// The hand card's selected state, as the blue frame shows it; tells assistive technology.
void SetCardSelected(QWidget* card, bool selected);
bool CardSelected(const QWidget* card);

}  // namespace trivo
