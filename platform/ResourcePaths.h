// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's own pictures and help pages live in its resources. Link trivo_platform;
// the resources are registered before main() runs (and again, harmlessly, by
// InitShellResources()).
#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

namespace trivo {

// The menu's image list, 16 x 16, index 0..12: ":/menu/<index>.png".
QString MenuImagePath(int index);

// The program's window icon, 16 .. 48 (the icon theme holds it up to 256).
QIcon ProgramIcon();
// The match score list's own window icon (a trophy; 16, 32, 48).
QIcon ScoreListIcon();

inline constexpr char kSmileyGlyph[] = ":/glyphs/smiley.png";       // BConta_Punti, 16 x 16
inline constexpr char kDrawGlyph[] = ":/glyphs/draw.png";           // Scegli, 24 x 24
inline constexpr char kOkGlyph[] = ":/glyphs/ok.png";               // Finito, 24 x 24
inline constexpr char kScoreListPicture[] = ":/glyphs/trophy.png";  // Image2, 41 x 40
inline constexpr char kProgramIcon32[] = ":/icons/trivo-32.png";    // the about box's icon

// The help document in the language of `language` (1 Italian, anything else English), as a
// URL for QTextBrowser::setSource: "qrc:/help/trivo-help-it.html" or "...-en.html". Each
// page links to the other and shows the menu images beside the commands.
QUrl HelpDocumentUrl(int language);

}  // namespace trivo
