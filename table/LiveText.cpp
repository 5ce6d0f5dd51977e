// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/LiveText.h"

#include <QAccessible>
#include <QEvent>

namespace trivo {

namespace {

// The activation comes back within a few event loop turns; a window manager that never hands
// it back must not keep the news.
constexpr int kActivationWaitMs = 400;

}  // namespace

LiveText::LiveText(QWidget* parent) : LiveText(parent, false) {
    second_ = new LiveText(parent, true);
}

LiveText::LiveText(QWidget* parent, bool second) : QWidget(parent) {
    setObjectName(second ? QStringLiteral("Announcements2") : QStringLiteral("Announcements"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // One pixel in the corner: screen readers skip objects that are not showing.
    setGeometry(0, 0, 1, 1);
    if (second) return;
    waiting_.setSingleShot(true);
    waiting_.setInterval(kActivationWaitMs);
    connect(&waiting_, &QTimer::timeout, this, &LiveText::Send);
    window()->installEventFilter(this);
}

void LiveText::Announce(const QString& text) {
    // News that is still waiting is said together with the new.
    text_ = Waiting() ? text_ + QLatin1Char(' ') + text : text;
    if (!QAccessible::isActive()) return;
    if (window()->isActiveWindow()) {
        waiting_.stop();
        Send();
    } else {
        waiting_.start();
    }
}

bool LiveText::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && waiting_.isActive()) {
        waiting_.stop();
        // After the reader has heard of the activation and the focus that comes with it.
        QTimer::singleShot(0, this, &LiveText::Send);
    }
    return QWidget::eventFilter(watched, event);
}

void LiveText::Send() {
    if (!QAccessible::isActive() || second_ == nullptr) return;
    LiveText* target = secondNext_ ? second_ : this;
    secondNext_ = !secondNext_;
    target->notice_ = text_;
    QAccessibleEvent nameChanged(target, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    // Hidden and shown again: the notification starts showing with the new text.
    QAccessibleEvent hidden(target, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(target, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace trivo
