// A start-up timer for measurements: with TRIVO_FIRST_PAINT_LOG set to a file name, the time
// at which a window's first expose has been painted and handed to the display is written to
// that file as "first-paint <microseconds since the epoch>". tools/startup-timing.sh reads it
// for the table window and for a bare Qt window alike. Without the variable nothing is
// installed. Header only, so that a program that links nothing of ours can use it too.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QWindow>
#include <chrono>

namespace trivo {

class FirstPaintProbe final : public QObject {
  public:
    explicit FirstPaintProbe(QString logFile) : logFile_(std::move(logFile)) {}

    // Watches `window` (shown already, or about to be) when TRIVO_FIRST_PAINT_LOG is set.
    static void Watch(QWindow* window) {
        if (window == nullptr || !qEnvironmentVariableIsSet("TRIVO_FIRST_PAINT_LOG")) return;
        auto* probe = new FirstPaintProbe(qEnvironmentVariable("TRIVO_FIRST_PAINT_LOG"));
        probe->setParent(window);
        window->installEventFilter(probe);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed())
            return false;
        // The window paints its widgets and flushes them while it handles the expose: the
        // time is taken once that is done.
        watched->removeEventFilter(this);
        watched->event(event);
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        QFile log(logFile_);
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            log.write("first-paint " + QByteArray::number(qint64(now.count())) + '\n');
        return true;
    }

  private:
    QString logFile_;
};

}  // namespace trivo
