// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DialogParts.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <memory>

#include "dialogs/LabelAccessibility.h"
#include "dialogs/SharpIcon.h"
#include "platform/ResourceLookup.h"
#include "platform/SharpPictures.h"

namespace trivo {

QFont DesignFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

DesignLabel::DesignLabel(QWidget* parent, const char* name, bool autoSize)
    : QLabel(parent), autoSize_(autoSize) {
    InstallDialogLabelAccessibility();  // before the first text asks for the reader's view
    setObjectName(QString::fromLatin1(name));
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void DesignLabel::SetCaption(const QString& text) {
    setText(text);
    if (autoSize_) resize(sizeHint());
}

void DesignLabel::SetCaption(std::string_view utf8) { SetCaption(FromUtf8(utf8)); }

QString FitName(const QString& name, const QFont& font, int room) {
    return QFontMetrics(font).elidedText(name, Qt::ElideRight, std::max(room, 0));
}

QString FitName(std::string_view utf8Name, const QFont& font, int room) {
    return FitName(FromUtf8(utf8Name), font, room);
}

QFont FontToFit(const QString& text, QFont font, int room, int smallestPixelSize) {
    while (font.pixelSize() > smallestPixelSize &&
           QFontMetricsF(font).horizontalAdvance(text) > room) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

namespace {

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

}  // namespace

DesignLabel* AddLabel(QWidget* parent, const char* name, QPoint at, const QFont& font,
                      const QColor& colour) {
    auto* label = new DesignLabel(parent, name, true);
    label->setFont(font);
    SetTextColour(label, colour);
    label->move(at);
    label->SetCaption(QString());
    return label;
}

DesignLabel* AddFixedLabel(QWidget* parent, const char* name, const QRect& place, const QFont& font,
                           const QColor& colour, Qt::Alignment alignment) {
    auto* label = new DesignLabel(parent, name, false);
    label->setFont(font);
    SetTextColour(label, colour);
    label->setAlignment(alignment);
    label->setGeometry(place);
    return label;
}

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {
    InstallDialogLabelAccessibility();  // a picture, with a card on it or not
    setTextFormat(Qt::PlainText);
    setScaledContents(true);
}

void PictureLabel::paintEvent(QPaintEvent* event) {
    const QPixmap shown = pixmap();
    if (shown.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // Drawn stretched here rather than by QLabel, which keeps a scaled copy of the picture in
    // every label (the hand score alone has 28) for as long as the label lives.
    QPainter painter(this);
    DrawCardPicture(painter, contentsRect(), shown);
    drawFrame(&painter);
}

QLabel* AddPicture(QWidget* parent, const char* name, const QRect& place) {
    auto* picture = new PictureLabel(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(place);
    return picture;
}

void SetGlyph(QAbstractButton* button, const char* path) {
    // The glyph's larger drawings ("ok@2x.png") keep it sharp on screens that scale.
    const QString file = QString::fromLatin1(path);
    const QPixmap glyph = ReadOwnPicture(file);
    button->setIcon(SharpIcon(file));
    if (!glyph.isNull()) button->setIconSize(glyph.size());
}

Bevel::Bevel(QWidget* parent, const char* name, const QRect& place, Style style)
    : QWidget(parent), style_(style) {
    setObjectName(QString::fromLatin1(name));
    setGeometry(place);
    // A frame only draws its outline; clicks go to whatever it surrounds.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*) {
    // An etched box: a shadow line with a highlight line beside it, which shows on light and
    // dark backgrounds alike. Lowered puts the shadow outside, raised inside.
    QPainter painter(this);
    const QRect outer(0, 0, width() - 1, height() - 1);
    const QRect shadow =
        style_ == Style::Lowered ? outer.adjusted(0, 0, -1, -1) : outer.adjusted(1, 1, 0, 0);
    const QRect highlight =
        style_ == Style::Lowered ? outer.adjusted(1, 1, 0, 0) : outer.adjusted(0, 0, -1, -1);
    painter.setPen(colours::kWhite);
    painter.drawRect(highlight);
    painter.setPen(colours::kShadow);
    painter.drawRect(shadow);
}

const QPalette& GamePalette() {
    static const QPalette palette = [] {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        return fusion ? fusion->standardPalette() : QPalette(QColor(239, 239, 239));
    }();
    return palette;
}

void UseGamePalette(QWidget* window) { window->setPalette(GamePalette()); }

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QSize CardSizeForStyle(int deckStyle) {
    switch (deckStyle) {
        case 1:
            return {72, 120};
        case 2:
            return {72, 96};
        default:
            return {70, 130};
    }
}

const QPixmap& PictureOf(const CardPictureRefs& pictures, int code) {
    return *pictures[code >= 0 && code <= kCardCount ? code : 0];
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace trivo
