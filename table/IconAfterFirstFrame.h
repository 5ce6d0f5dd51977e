// SPDX-License-Identifier: GPL-3.0-or-later
// The table window's icon, given once its first frame is on the screen. Making the icon
// decodes a picture for each of its sizes, and the frame that first shows the table needs
// none of it: a window manager reads the icon again whenever it changes.
#pragma once

#include <QIcon>

class QWidget;

namespace trivo {

// Sets `makeIcon()` as the icon of the top-level `window` right after its first expose has
// been painted and sent; before that the window has no icon of its own. Call it before the
// window is first shown.
void SetIconAfterFirstFrame(QWidget& window, QIcon (*makeIcon)());

}  // namespace trivo
