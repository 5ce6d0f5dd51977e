// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/HeldKeys.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

namespace trivo {

HeldKeys::HeldKeys() { QCoreApplication::instance()->installEventFilter(this); }

void HeldKeys::WaitUntilUp(std::chrono::milliseconds limit) {
    if (down_.isEmpty() || waiting_ != nullptr) return;
    QEventLoop loop;
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    waiting_ = &loop;
    loop.exec();
    waiting_ = nullptr;
    down_.clear();  // a release that went elsewhere keeps nobody waiting twice
}

// Seen at the application, so a key that propagates from a child to its parents passes here
// more than once: the list holds each key once.
bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (!down_.contains(key)) down_.append(key);
            return waiting_ != nullptr;
        }
        case QEvent::KeyRelease: {
            const auto* release = static_cast<QKeyEvent*>(event);
            if (release->isAutoRepeat()) return waiting_ != nullptr;
            down_.removeAll(release->key());
            if (down_.isEmpty() && waiting_ != nullptr) waiting_->quit();
            return false;
        }
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return waiting_ != nullptr;
        case QEvent::ApplicationDeactivate:
            down_.clear();  // its releases go to another program
            if (waiting_ != nullptr) waiting_->quit();
            return false;
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace trivo
