// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableShapes.h"

#include <QPainter>

namespace trivo {

FeltShape::FeltShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // It fills all of itself with an opaque colour, so the table under it is not filled first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FeltShape::SetFillColour(const QColor& colour) {
    fill_ = colour;
    update();
}

void FeltShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

RaisedBevel::RaisedBevel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RaisedBevel::paintEvent(QPaintEvent*) {
    // A frame of two lines: the light one outside at top and left, the dark one inside, and
    // the reverse at bottom and right, so the panel seems to stand out of the background.
    // Filled one pixel rows and columns reach the widget's last row and column exactly, at
    // any device pixel ratio.
    QPainter painter(this);
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    auto bevel = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
        painter.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
        painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
    };
    const QRect outer = rect();
    bevel(outer, light, dark);
    bevel(outer.adjusted(1, 1, -1, -1), dark, light);
}

}  // namespace trivo
