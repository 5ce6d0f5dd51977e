// SPDX-License-Identifier: GPL-3.0-or-later
// Building blocks of the score and draw dialogs, laid out at fixed design positions:
// labels that fit their text as the designer's auto-sized labels do, stretched card
// pictures, the thin box frames around groups, and the design's named colours.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QSize>
#include <QString>
#include <QWidget>
#include <string_view>

#include "platform/PictureSets.h"

namespace trivo {

// The standard colour names the dialogs are drawn in.
namespace colours {
inline const QColor kAqua{0, 255, 255};
inline const QColor kBlue{0, 0, 255};
inline const QColor kLime{0, 255, 0};
inline const QColor kNavy{0, 0, 128};
inline const QColor kRed{255, 0, 0};
inline const QColor kSilver{192, 192, 192};
inline const QColor kTeal{0, 128, 128};
inline const QColor kWhite{255, 255, 255};
inline const QColor kYellow{255, 255, 0};
inline const QColor kShadow{128, 128, 128};
}  // namespace colours

// A font by family name and character height in pixels.
QFont DesignFont(const QString& family, int pixelSize, bool bold = false);

// A label that shows plain text only. With auto size on, it takes the size of its text
// after each SetCaption and keeps its left edge, so design positions stay put.
// Q_OBJECT gives it a class name of its own, which a reader's view of labels goes by
// (dialogs/LabelAccessibility.h).
class DesignLabel : public QLabel {
    Q_OBJECT

  public:
    DesignLabel(QWidget* parent, const char* name, bool autoSize);
    void SetCaption(const QString& text);
    void SetCaption(std::string_view utf8);

  private:
    bool autoSize_;
};

// A side's name as a label in `font` shows it within `room` pixels: whole when it fits,
// otherwise cut at the end with "…". Only the text shown is shortened, never the name. Not
// every name the name dialog allows fits everywhere: in the hand score, whose fonts and boxes
// the design fixes, the widest eight characters ("WWWWWWWW") are cut in the narrower places.
// Where the design leaves the size free (the dealer draw), FontToFit makes them fit first.
QString FitName(const QString& name, const QFont& font, int room);
QString FitName(std::string_view utf8Name, const QFont& font, int room);

// `font`, or the largest smaller pixel size down to `smallestPixelSize` at which `text` fits
// within `room` pixels; the smallest when even that is too wide (FitName then cuts the text).
QFont FontToFit(const QString& text, QFont font, int room, int smallestPixelSize);

// An auto-sized label at (x, y) in the given font and text colour.
DesignLabel* AddLabel(QWidget* parent, const char* name, QPoint at, const QFont& font,
                      const QColor& colour);
// A label of fixed size, its text placed by alignment.
DesignLabel* AddFixedLabel(QWidget* parent, const char* name, const QRect& place, const QFont& font,
                           const QColor& colour,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
// Puts the glyph at `path` on a button, drawn at the glyph's own size.
void SetGlyph(QAbstractButton* button, const char* path);

// A label that shows a picture stretched to its size, smoothly, without keeping a scaled copy.
// On a screen that scales the window it draws the picture's larger drawing
// (platform/SharpPictures.h) when there is one, so cards stay sharp. A class name of its own
// (Q_OBJECT) for the reader's view of it, as DesignLabel.
class PictureLabel : public QLabel {
    Q_OBJECT

  public:
    explicit PictureLabel(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture stretched to the control's size, as the card slots show them.
QLabel* AddPicture(QWidget* parent, const char* name, const QRect& place);

// A thin etched box frame around a group of controls, lowered or raised.
class Bevel : public QWidget {
  public:
    enum class Style { Lowered, Raised };
    Bevel(QWidget* parent, const char* name, const QRect& place, Style style = Style::Lowered);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Style style_;
};

// The one palette of the game's windows: the light faces and dark texts their design colours
// are chosen against, whatever palette the desktop gives (Qt's own light Fusion palette), so
// no design colour ever ends up dark on a dark face.
const QPalette& GamePalette();
// Gives `window` the game's palette; call it first, before any colour of the design is set.
void UseGamePalette(QWidget* window);

// Fills the widget's own background with a solid colour.
void SetBackground(QWidget* widget, const QColor& colour);

// Card picture size of a deck style: 70 x 130, 72 x 120, 72 x 96. A style outside 0..2
// reads as style 0, as the picture sets do.
QSize CardSizeForStyle(int deckStyle);

// The picture of card code 0..40 (0 the back); any other code shows the back.
const QPixmap& PictureOf(const CardPictureRefs& pictures, int code);

QString FromUtf8(std::string_view text);

}  // namespace trivo
