// SPDX-License-Identifier: GPL-3.0-or-later
// Icons for the menu images and button glyphs that stay sharp on screens that scale the
// window: besides the picture of the design size ("ok.png") the icon holds its drawings at 2
// and 3 times the size ("ok@2x.png", "ok@3x.png"), and for every size asked of it takes the
// smallest drawing that has enough pixels, scaled down smoothly when it has more. So a
// fractional ratio (1.25, 1.5) gets the 2x drawing scaled down rather than the design-size
// picture blown up, which is what Qt's own icons do with "@2x" files.
#pragma once

#include <QIcon>
#include <QString>

namespace trivo {

// The icon of the program's own PNG at `path` (":/glyphs/ok.png"), with the larger drawings
// found beside it. Null when `path` cannot be read.
QIcon SharpIcon(const QString& path);

}  // namespace trivo
