// Names that say what the match dialogs' figures are, for assistive technology: a number
// alone on a label means nothing when it is read out.
#pragma once

#include "engine/HandScore.h"
#include "engine/Type_Var.h"

class QTreeWidgetItem;
class QWidget;

namespace trivo {

// The hand score dialog, once it is filled: each figure with its heading and its side
// ("Carte Computer: 21"), the prime and coin pictures by their cards.
void NameHandScoreFigures(QWidget& handScore, const MatchState& state, const HandTally& tally);

// A row of the match score list: "Mano 3" / "Hand 3" (or the total), then each side's points
// after its name.
void NameScoreListRow(QTreeWidgetItem& row, const MatchState& state);

}  // namespace trivo
