// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/IconAfterFirstFrame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace trivo {

namespace {

// Watches the widget until it is shown (when its native window exists), then that window
// until its first expose. The expose is painted and flushed when the event is handled, after
// this filter: the icon is set from a zero timer, which runs once that is done.
class FirstFrameWatch final : public QObject {
  public:
    FirstFrameWatch(QWidget& window, QIcon (*makeIcon)())
        : QObject(&window), window_(&window), makeIcon_(makeIcon) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            if (QWindow* handle = window_->windowHandle()) {
                handle->installEventFilter(this);
            } else {
                SetIcon();
            }
        } else if (auto* handle = qobject_cast<QWindow*>(watched);
                   handle != nullptr && event->type() == QEvent::Expose && handle->isExposed()) {
            handle->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { SetIcon(); });
        }
        return false;
    }

  private:
    void SetIcon() {
        if (window_) window_->setWindowIcon(makeIcon_());
        deleteLater();
    }

    QPointer<QWidget> window_;
    QIcon (*makeIcon_)();
};

}  // namespace

void SetIconAfterFirstFrame(QWidget& window, QIcon (*makeIcon)()) {
    new FirstFrameWatch(window, makeIcon);
}

}  // namespace trivo
