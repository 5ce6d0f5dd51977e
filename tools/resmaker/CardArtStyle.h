// SPDX-License-Identifier: GPL-3.0-or-later
// The two Italian regional styles: picture size, palette and the small choices that make the
// two decks look apart (frame, pip spacing, how swords bend, which colours the figures wear).
#pragma once

#include <QColor>
#include <QRectF>

namespace trivo::art {

enum class ItalianSuit { Coins = 1, Cups = 2, Swords = 3, Clubs = 4 };

struct ItalianStyle {
    bool piacentine = true;
    int width = 70;
    int height = 130;
    QColor paper, ink, frame;
    QColor red, redDark, blue, blueDark, green, greenDark;
    QColor gold, goldLight, goldDark;
    QColor steel, steelLight, steelDark;
    QColor wood, woodLight, woodDark;
    QColor flesh, fleshShade, hairLight, hairDark, white;
    double swordBend = 0.0;  // sideways bow of a blade, in blade lengths
    QRectF pipArea;          // where pip cards place their signs
    QRectF figureArea;       // where the face cards stand
};

const ItalianStyle& PiacentineStyle();
const ItalianStyle& NapoletaneStyle();

}  // namespace trivo::art
