/*
 * Maps a button's glyph to the running style's standard OK icon, or to a null icon for Draw.
 */
#include "scoring/DialogGlyphs.h"

#include <QApplication>
#include <QStyle>

namespace trivo {

QIcon DialogGlyph(Glyph glyph) {
    switch (glyph) {
        case Glyph::Ok:
            return QApplication::style()->standardIcon(QStyle::SP_DialogOkButton);
        case Glyph::Draw:
            break;
    }
    return {};
}

}  // namespace trivo
