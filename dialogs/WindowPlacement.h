// Where the game's dialogs and message boxes appear: in the middle of the screen.
#pragma once

class QWidget;

namespace trivo {

// Moves a top-level window so that its frame is centred on the available area of its screen.
void CentreOnScreen(QWidget* window);

}  // namespace trivo
