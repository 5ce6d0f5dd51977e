// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/HighlightFrame.h"

#include <QPainter>

namespace trivo {

HighlightFrame::HighlightFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setVisible(false);
}

void HighlightFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    for (int i = 0; i < kBevelWidth; ++i) {
        // Raised: light along the top and left, dark along the bottom and right.
        painter.fillRect(i, i, w - 2 * i, 1, HighlightColour());
        painter.fillRect(i, i, 1, h - 2 * i, HighlightColour());
        painter.fillRect(i, h - 1 - i, w - 2 * i, 1, ShadowColour());
        painter.fillRect(w - 1 - i, i, 1, h - 2 * i, ShadowColour());
    }
}

}  // namespace trivo
