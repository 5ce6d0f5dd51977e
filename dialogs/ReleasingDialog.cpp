// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ReleasingDialog.h"

#include <QHideEvent>
#include <QTimer>

namespace trivo {

void ReleasingDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide is the window manager's (minimised): the window is still in use.
    if (event->spontaneous()) return;
    // Not inside the hide itself: once the event loop is back, and only if still hidden.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() && windowHandle() != nullptr) destroy();
    });
}

}  // namespace trivo
