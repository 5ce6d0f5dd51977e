// SPDX-License-Identifier: GPL-3.0-or-later
// The French-suited deck: two-colour pip faces with corner indices and a 16-colour back.
#pragma once

#include <QImage>
#include <QRgb>
#include <vector>

namespace trivo::art {

constexpr int kFrenchWidth = 71;
constexpr int kFrenchHeight = 96;

// Face of card `code` (1..40) as a full-colour picture that uses only the two colours of
// FrenchFacePalette(code) plus their blends, ready to be reduced to those two.
QImage DrawFrenchFace(int code);
// The two colours of a face: paper first, then the suit's ink.
std::vector<QRgb> FrenchFacePalette(int code);

QImage DrawFrenchBack();
// The sixteen colours of the back.
std::vector<QRgb> FrenchBackPalette();

}  // namespace trivo::art
