// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/CardSlot.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include "platform/SharpPictures.h"

namespace trivo {

CardSlot::CardSlot(QWidget* parent) : QWidget(parent) {}

void CardSlot::SetPicture(const QPixmap& picture) {
    const bool wasEmpty = picture_.isNull();
    const bool otherCard = picture_.cacheKey() != picture.cacheKey();
    picture_ = picture;
    update();
    if (!QAccessible::isActive()) return;
    // An empty slot holds no card and reads as invisible; readers keep the state they were
    // told, so they hear of the change.
    if (wasEmpty != picture_.isNull()) {
        QAccessible::State changed;
        changed.invisible = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    // Its name is the card it shows: a reader's cache and flat review would keep the old one.
    if (otherCard && !picture_.isNull()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void CardSlot::SetInert(bool inert) { setAttribute(Qt::WA_TransparentForMouseEvents, inert); }

void CardSlot::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;  // an empty slot shows what lies below it
    QPainter painter(this);
    DrawCardPicture(painter, rect(), picture_);
}

void CardSlot::mousePressEvent(QMouseEvent* event) {
    swallowRelease_ = false;
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    event->accept();
}

void CardSlot::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (swallowRelease_) {
        swallowRelease_ = false;
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const bool wasPressed = leftPressed_;
        leftPressed_ = false;
        // A click is a press and a release over the same card.
        if (wasPressed && rect().contains(event->position().toPoint())) emit Clicked();
    }
    emit MouseUp(event->button() == Qt::RightButton, ctrl);
}

void CardSlot::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    leftPressed_ = false;
    swallowRelease_ = true;
    emit DoubleClicked();
}

void CardSlot::changeEvent(QEvent* event) {
    // Input that was under way when the slot was disabled or hidden is forgotten.
    if (event->type() == QEvent::EnabledChange) {
        leftPressed_ = false;
        swallowRelease_ = false;
    }
    QWidget::changeEvent(event);
}

}  // namespace trivo
