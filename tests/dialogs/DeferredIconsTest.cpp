// SPDX-License-Identifier: GPL-3.0-or-later
// The style's standard icons asked for at start cost nothing until they are drawn, and look
// exactly as the style's own once they are.
#include <QApplication>
#include <QProxyStyle>
#include <QPushButton>
#include <QtTest>

#include "dialogs/DeferredStandardIcons.h"

using namespace trivo;

namespace {

// The desktop's style, counting what is asked of it.
class CountingStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    // Each lookup that reaches the desktop style passes through this override, so the counter
    // shows when an icon is really fetched and not merely handed out.
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        ++lookups;
        return QProxyStyle::standardIcon(which, option, widget);
    }
    // Mutable because standardIcon() is const and still has to count.
    mutable int lookups = 0;
};

// Asking for a pixmap makes the icon produce its pixels; the QImage is what lets two results be
// compared pixel by pixel.
QImage Drawn(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

}  // namespace

class DeferredIconsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        counting_ = new CountingStyle();
        QApplication::setStyle(counting_);
        // Comes after setStyle(), so the style being wrapped is the counting one; in the other
        // order the counts would say nothing about deferral.
        DeferStandardIcons();
    }

    void lookedUpOnlyWhenDrawn() {
        // The tests compare with a count taken on the spot, since the counter runs on through the
        // whole class.
        const int before = counting_->lookups;
        QPushButton ok(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton),
                       QStringLiteral("OK"));
        QCOMPARE(counting_->lookups, before);
        const QImage drawn = Drawn(ok.icon());
        QCOMPARE(counting_->lookups, before + 1);
        // Once found it is kept: drawing again asks nothing more.
        QCOMPARE(Drawn(ok.icon()), drawn);
        QCOMPARE(counting_->lookups, before + 1);
    }

    void looksAsTheStylesOwn_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("OK") << int(QStyle::SP_DialogOkButton);
        QTest::newRow("Cancel") << int(QStyle::SP_DialogCancelButton);
        QTest::newRow("menu bar overflow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("information") << int(QStyle::SP_MessageBoxInformation);
    }
    void looksAsTheStylesOwn() {
        QFETCH(int, which);
        const auto pixmap = QStyle::StandardPixmap(which);
        const QIcon deferred = QApplication::style()->standardIcon(pixmap);
        // baseStyle() goes beneath both the deferral and the counter, giving the plain icon to
        // compare with.
        const QIcon own = counting_->baseStyle()->standardIcon(pixmap);
        QVERIFY(!own.isNull());
        QVERIFY(!deferred.isNull());
        QCOMPARE(Drawn(deferred), Drawn(own));
        QCOMPARE(deferred.availableSizes(), own.availableSizes());
    }

    void wrappedOnce() {
        // Equal pointers show that a second call puts no further wrapper around the first.
        QStyle* wrapped = QApplication::style();
        DeferStandardIcons();
        QCOMPARE(QApplication::style(), wrapped);
    }

  private:
    CountingStyle* counting_ = nullptr;
};

QTEST_MAIN(DeferredIconsTest)
#include "DeferredIconsTest.moc"
