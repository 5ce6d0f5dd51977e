#include "table/TableShapes.h"

#include <QPainter>

namespace trivo {

FeltShape::FeltShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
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
    QPainter painter(this);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    auto bevel = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(outer, light, dark);
    bevel(inner, dark, light);
}

}  // namespace trivo
