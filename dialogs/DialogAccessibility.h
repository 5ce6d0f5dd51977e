// SPDX-License-Identifier: GPL-3.0-or-later
// Names that say what the match dialogs' figures are, for assistive technology: a number
// alone on a label means nothing when it is read out.
#pragma once

#include <QString>

#include "engine/HandScore.h"
#include "engine/Type_Var.h"

class QTreeWidgetItem;
class QWidget;

namespace trivo {

// The hand score dialog, once it is filled: each figure with its heading and its side
// ("Carte Computer: 21"), the prime and coin pictures by their cards, and the dialog
// described by the whole score (HandScoreReading).
void NameHandScoreFigures(QWidget& handScore, const MatchState& state, const HandTally& tally);

// The whole hand score as it is laid out, box by box, every figure and card: the dialog's
// description, so a reader says it once, when the dialog opens.
QString HandScoreReading(QWidget& handScore, const MatchState& state, const HandTally& tally);

// A card picture of a dialog, named by its card (0 the back) in the deck style and language.
void NameCardPicture(QWidget& picture, int code, int deckStyle, int language);

// The dealer draw after a draw: the two drawn cards named, and the button that now has the
// focus describes the draw ("Player: tre di spade, Computer: fante di denari. Darà le carte
// Computer"), so a screen reader says it when the focus lands there.
void DescribeDraw(QWidget& dialog, int playerCard, int computerCard, const MatchState& state);

// A row of the match score list: "Mano 3" / "Hand 3" (or the total), then each side's points
// after its name. The blank row before the totals is made unreachable.
void NameScoreListRow(QTreeWidgetItem& row, const MatchState& state);

}  // namespace trivo
