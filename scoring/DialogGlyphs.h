// The pictures on the dialogs' buttons.
#pragma once

#include <QIcon>

namespace trivo {

enum class Glyph {
    Draw,  // the dealer draw's button
    Ok,    // the OK kind of button
};

// The glyph the program carries, or the style's standard picture while none is shipped.
QIcon DialogGlyph(Glyph glyph);

}  // namespace trivo
