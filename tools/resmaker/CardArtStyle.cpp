// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/resmaker/CardArtStyle.h"

namespace trivo::art {

// Builds the constant size, palette and layout values of the two regional card styles, one
// function for each style. Each keeps its record in a function-local static that a lambda fills on
// the first call, so the object can be const although it is set field by field. Later calls return
// a reference to that same record, which lives until the program ends, so callers can hold the
// reference. The functions share no state and can be called in any order.
const ItalianStyle& PiacentineStyle() {
    static const ItalianStyle style = [] {
        ItalianStyle s;
        s.piacentine = true;
        s.width = 70;
        s.height = 130;
        s.paper = QColor(0xfd, 0xfb, 0xf4);
        s.ink = QColor(0x1c, 0x16, 0x14);
        s.frame = QColor(0x9a, 0x1b, 0x1e);
        s.red = QColor(0xd2, 0x1f, 0x26);
        s.redDark = QColor(0x8c, 0x10, 0x17);
        s.blue = QColor(0x1d, 0x4f, 0xa8);
        s.blueDark = QColor(0x10, 0x2c, 0x6b);
        s.green = QColor(0x1f, 0x86, 0x3f);
        s.greenDark = QColor(0x0f, 0x52, 0x25);
        s.gold = QColor(0xf4, 0xb8, 0x1a);
        s.goldLight = QColor(0xff, 0xe8, 0x8a);
        s.goldDark = QColor(0xb8, 0x74, 0x0c);
        s.steel = QColor(0x9f, 0xb6, 0xcc);
        s.steelLight = QColor(0xea, 0xf2, 0xf8);
        s.steelDark = QColor(0x4c, 0x63, 0x7c);
        s.wood = QColor(0x9a, 0x55, 0x26);
        s.woodLight = QColor(0xd8, 0x96, 0x56);
        s.woodDark = QColor(0x50, 0x26, 0x0e);
        s.flesh = QColor(0xfb, 0xd8, 0xb8);
        s.fleshShade = QColor(0xe2, 0xa5, 0x80);
        s.hairLight = QColor(0xf2, 0xc2, 0x3a);
        s.hairDark = QColor(0x7a, 0x48, 0x1a);
        s.white = QColor(0xff, 0xff, 0xff);
        s.swordBend = 0.0;
        // Centred on the 70 x 130 picture: 9 units stay free on every side, since 9 + 52 + 9 = 70
        // and 9 + 112 + 9 = 130. A change of width or height needs the same change here.
        s.pipArea = QRectF(9, 9, 52, 112);
        s.figureArea = QRectF(6, 8, 58, 114);
        return s;
    }();
    return style;
}

const ItalianStyle& NapoletaneStyle() {
    static const ItalianStyle style = [] {
        ItalianStyle s;
        s.piacentine = false;
        s.width = 72;
        s.height = 120;
        s.paper = QColor(0xff, 0xff, 0xff);
        s.ink = QColor(0x22, 0x22, 0x2a);
        s.frame = QColor(0x23, 0x3a, 0x7a);
        s.red = QColor(0xc4, 0x3a, 0x2c);
        s.redDark = QColor(0x86, 0x22, 0x1a);
        s.blue = QColor(0x3a, 0x78, 0xc2);
        s.blueDark = QColor(0x1e, 0x45, 0x80);
        s.green = QColor(0x5a, 0x93, 0x2c);
        s.greenDark = QColor(0x34, 0x5e, 0x16);
        s.gold = QColor(0xe8, 0xa8, 0x28);
        s.goldLight = QColor(0xfb, 0xde, 0x80);
        s.goldDark = QColor(0xa5, 0x63, 0x10);
        s.steel = QColor(0xb4, 0xc0, 0xc8);
        s.steelLight = QColor(0xf4, 0xf6, 0xf8);
        s.steelDark = QColor(0x5c, 0x66, 0x70);
        s.wood = QColor(0xa8, 0x6a, 0x32);
        s.woodLight = QColor(0xe0, 0xaa, 0x6a);
        s.woodDark = QColor(0x5e, 0x34, 0x14);
        s.flesh = QColor(0xf8, 0xd2, 0xae);
        s.fleshShade = QColor(0xd8, 0x98, 0x70);
        s.hairLight = QColor(0xe0, 0xa8, 0x40);
        s.hairDark = QColor(0x4a, 0x2c, 0x16);
        s.white = QColor(0xff, 0xff, 0xff);
        // A fraction of the blade, not a length: a sword 100 units long bows 7 units sideways.
        s.swordBend = 0.07;
        // Margins of 10 at the sides and 9 above and below centre this in 72 x 120.
        s.pipArea = QRectF(10, 9, 52, 102);
        s.figureArea = QRectF(7, 8, 58, 104);
        return s;
    }();
    return style;
}

}  // namespace trivo::art
