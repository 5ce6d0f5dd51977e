#include "table/LiveText.h"

#include <QAccessible>
#include <QEvent>

namespace trivo {

namespace {

// The activation comes back within a few event loop turns; a window manager that never hands
// it back must not keep the news.
constexpr int kActivationWaitMs = 400;

}  // namespace

LiveText::LiveText(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcements"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // One pixel in the corner: screen readers skip objects that are not showing.
    setGeometry(0, 0, 1, 1);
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
    if (!QAccessible::isActive()) return;
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    // Hidden and shown again: the notification starts showing with the new text.
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace trivo
