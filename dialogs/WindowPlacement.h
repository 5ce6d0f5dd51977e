// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's windows appear: in the middle of the screen, and never so that a part that
// must be reached (the title bar, the table window's menu) lies off the screen.
#pragma once

#include <QRect>

class QWidget;

namespace trivo {

// The frame centred on the available area, then moved back inside it: where the frame is
// larger than the area, its left or top edge goes to the area's, so the top-left corner with
// the title bar and the menu is on the screen first.
QRect PlaceCentred(const QRect& frame, const QRect& available);

// Moves a top-level window so that its frame is centred on the available area of its screen,
// kept inside that area by PlaceCentred.
void CentreOnScreen(QWidget* window);

}  // namespace trivo
