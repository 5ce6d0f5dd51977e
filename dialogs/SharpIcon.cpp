#include "dialogs/SharpIcon.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <vector>

namespace trivo {

namespace {

class SharpIconEngine final : public QIconEngine {
  public:
    explicit SharpIconEngine(std::vector<QPixmap> drawings) : drawings_(std::move(drawings)) {}

    // `size` is in device pixels: QIcon passes the logical size times the ratio.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QPixmap* chosen = &drawings_.back();
        for (const QPixmap& drawing : drawings_) {
            if (drawing.width() >= size.width() && drawing.height() >= size.height()) {
                chosen = &drawing;
                break;
            }
        }
        QPixmap picture = *chosen;
        picture.setDevicePixelRatio(1.0);
        if (picture.width() > size.width() || picture.height() > size.height())
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal ||
            qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
            return picture;
        }
        // Disabled and other modes are drawn by the style, as for any other icon.
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize own = drawings_.front().size();
        return own.width() <= size.width() && own.height() <= size.height()
                   ? own
                   : own.scaled(size, Qt::KeepAspectRatio);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {drawings_.front().size()};
    }

    QIconEngine* clone() const override { return new SharpIconEngine(drawings_); }
    QString key() const override { return QStringLiteral("TrivoSharpIcon"); }
    bool isNull() override { return drawings_.empty(); }

  private:
    std::vector<QPixmap> drawings_;  // the design size first, then 2x and 3x where present
};

}  // namespace

QIcon SharpIcon(const QString& path) {
    const QPixmap design(path);
    if (design.isNull()) return {};
    std::vector<QPixmap> drawings{design};
    if (path.endsWith(QLatin1String(".png"))) {
        for (int scale : {2, 3}) {
            QPixmap larger(path.chopped(4) + QStringLiteral("@%1x.png").arg(scale));
            if (larger.isNull()) continue;
            larger.setDevicePixelRatio(1.0);
            drawings.push_back(larger);
        }
    }
    return QIcon(new SharpIconEngine(std::move(drawings)));
}

}  // namespace trivo
