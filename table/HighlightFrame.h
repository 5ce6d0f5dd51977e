// SPDX-License-Identifier: GPL-3.0-or-later
// The blue frame that marks a card: a raised bevel two pixels wide drawn along the border of
// its rectangle, light edges blue, dark edges navy. The inside is left clear so the card
// below stays visible, and the frame lets every mouse event through.
#pragma once

#include <QColor>
#include <QWidget>

namespace trivo {

class HighlightFrame : public QWidget {
    Q_OBJECT
  public:
    explicit HighlightFrame(QWidget* parent);

    static constexpr int kBevelWidth = 2;
    static QColor HighlightColour() { return QColor(0, 0, 255); }
    static QColor ShadowColour() { return QColor(0, 0, 96); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace trivo
