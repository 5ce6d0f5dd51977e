#include "table/LiveText.h"

#include <QAccessible>

namespace trivo {

LiveText::LiveText(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcements"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // One pixel in the corner: screen readers skip objects that are not showing.
    setGeometry(0, 0, 1, 1);
}

void LiveText::Announce(const QString& text) {
    const QString before = text_;
    text_ = text;
    if (!QAccessible::isActive()) return;
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleTextUpdateEvent textChanged(this, 0, before, text_);
    QAccessible::updateAccessibility(&textChanged);
}

}  // namespace trivo
