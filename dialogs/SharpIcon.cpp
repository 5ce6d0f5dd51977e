// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SharpIcon.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <array>

#include "platform/ResourceLookup.h"

namespace trivo {

namespace {

// Every drawing, the design-size picture too, is read when the icon is first drawn: most
// icons (the menus' images, the glyphs of buttons not shown yet) are not drawn at start.
class SharpIconEngine final : public QIconEngine {
  public:
    SharpIconEngine(const QString& path, const QSize& designSize, const QString& stem)
        : path_(path), designSize_(designSize), stem_(stem) {}

    // `size` is in device pixels: QIcon passes the logical size times the ratio.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap picture = Drawing(size);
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
        const QSize own = designSize_;
        return own.width() <= size.width() && own.height() <= size.height()
                   ? own
                   : own.scaled(size, Qt::KeepAspectRatio);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {designSize_}; }

    QIconEngine* clone() const override { return new SharpIconEngine(*this); }
    QString key() const override { return QStringLiteral("TrivoSharpIcon"); }
    bool isNull() override { return designSize_.isEmpty(); }

  private:
    // The smallest drawing with at least `size` pixels, else the largest there is. The 2x
    // and 3x drawings are read only when first needed, so at scale 1 they cost nothing.
    const QPixmap& Drawing(const QSize& size) {
        const QPixmap* best = &drawings_[0];
        for (int scale = 1; scale <= kLargest; ++scale) {
            QPixmap& drawing = drawings_[scale - 1];
            if (!tried_[scale - 1]) {
                tried_[scale - 1] = true;
                if (scale == 1)
                    drawing = ReadOwnPicture(path_);
                else if (!stem_.isEmpty())
                    drawing = ReadOwnPicture(stem_ + QStringLiteral("@%1x.png").arg(scale));
            }
            if (drawing.isNull()) continue;
            best = &drawing;
            if (drawing.width() >= size.width() && drawing.height() >= size.height()) break;
        }
        return *best;
    }

    static constexpr int kLargest = 3;
    QString path_;
    QSize designSize_;  // read from the picture's header
    QString stem_;      // the path without ".png"; empty when there are no larger drawings
    std::array<QPixmap, kLargest> drawings_;
    std::array<bool, kLargest> tried_{};
};

}  // namespace

QIcon SharpIcon(const QString& path) {
    const QSize designSize = ReadOwnImageSize(path);
    if (designSize.isEmpty()) return {};
    const bool png = path.endsWith(QLatin1String(".png"));
    return QIcon(new SharpIconEngine(path, designSize, png ? path.chopped(4) : QString()));
}

}  // namespace trivo
