// SPDX-License-Identifier: GPL-3.0-or-later
// The table mid-hand and the hand score dialog on a real X screen that Qt scales (run by
// tests/e2e/ScaledUnderXvfb.sh with the ratio in TRIVO_EXPECTED_RATIO). The pixels read back
// from the X server must hold the card drawing that fits the ratio, not the design-size
// picture blown up: at 2 the 2x drawing pixel for pixel, with its one-device-pixel edges; at
// 1.5 the 2x drawing scaled down; at 1 the design-size picture exactly as before.
//
// With TRIVO_SCREENSHOT_DIR set, the two screenshots are written there as table-<ratio>x.png
// and score-<ratio>x.png.
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QtMath>
#include <QtTest>
#include <cmath>

#include "dialogs/Risultat.h"
#include "platform/SharpPictures.h"
#include "table/CardSlot.h"
#include "table/MainMenu.h"
#include "tests/support/TableFixture.h"

using namespace trivo;
using namespace trivo::test;

namespace {

double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb u = a.pixel(x, y), v = b.pixel(x, y);
            sum += std::abs(qRed(u) - qRed(v)) + std::abs(qGreen(u) - qGreen(v)) +
                   std::abs(qBlue(u) - qBlue(v));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

int MaxDifference(QRgb u, QRgb v) {
    return std::max({std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                     std::abs(qBlue(u) - qBlue(v))});
}

qreal ExpectedRatio() {
    bool ok = false;
    const qreal ratio = qEnvironmentVariable("TRIVO_EXPECTED_RATIO").toDouble(&ok);
    return ok ? ratio : 1.0;
}

// What the X server shows of a top-level window, in device pixels.
QImage Screenshot(QWidget* window, const char* name) {
    QTest::qWait(200);  // let the window manager-less server settle and the paint arrive
    const QImage shot = window->screen()
                            ->grabWindow(window->winId())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    const QString dir = qEnvironmentVariable("TRIVO_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        shot.save(QDir(dir).filePath(QStringLiteral("%1-%2x.png")
                                         .arg(QLatin1String(name))
                                         .arg(window->devicePixelRatioF())));
    }
    return shot;
}

struct Match {
    double toFitting;  // mean difference from the drawing that fits the ratio
    double toBlownUp;  // mean difference from the design-size picture scaled up
};

// `picture` painted into a control of `logical` size as the screen does it: at `ratio`, from
// a device position whose fraction is `offset`, either by DrawCardPicture (which picks the
// fitting drawing) or stretched from the design-size picture itself.
QImage Painted(const QSize& logical, QPointF offset, qreal ratio, const QPixmap& picture,
               bool fitting, bool label) {
    // At ratio 1 a dialog's picture label shows the picture as any scaled QLabel does.
    if (label && ratio == 1.0) {
        return picture.toImage()
            .convertToFormat(QImage::Format_RGB32)
            .scaled(logical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QSize device(qCeil((logical.width() + 1) * ratio), qCeil((logical.height() + 1) * ratio));
    QImage image(device, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.translate(offset / ratio);
    if (fitting) {
        DrawCardPicture(painter, QRect(QPoint(), logical), picture);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint(), logical), picture);
    }
    painter.end();
    image.setDevicePixelRatio(1.0);
    return image;
}

// The device pixels of `control` (showing `picture` stretched) against what they should be,
// inside a one-device-pixel margin where the card blends with what lies around it.
Match Compare(const QImage& shot, QWidget* window, QWidget* control, const QPixmap& picture,
              bool label = false) {
    const qreal ratio = window->devicePixelRatioF();
    const QPointF origin = QPointF(control->mapTo(window, QPoint())) * ratio;
    const QPoint corner(qFloor(origin.x()), qFloor(origin.y()));
    const QPointF offset = origin - corner;
    const QRect inside(1, 1, qFloor(control->width() * ratio) - 2,
                       qFloor(control->height() * ratio) - 2);
    const QImage shown = shot.copy(inside.translated(corner));
    const auto difference = [&](bool fitting) {
        const QImage expected = Painted(control->size(), offset, ratio, picture, fitting, label);
        return MeanDifference(shown, expected.copy(inside));
    };
    return {difference(true), difference(false)};
}

HandTally SampleTally() {
    HandTally t;
    for (int k = 1; k <= kLastCoin; ++k) t.CoinHolder[k] = k % 2 ? SideComputer : SidePlayer;
    t.SevenHolder = SideComputer;
    t.CardCount = {0, 21, 19};
    t.Sweeps = {0, 1, 0};
    t.PrimeCard[SideComputer] = {0, 7, 17, 26, 36};
    t.PrimeCard[SidePlayer] = {0, 6, 16, 0, 37};
    t.PrimeTotal = {0, 84, 54};
    t.HandPoints = {0, 4, 1};
    t.MatchTotal = {0, 9, 6};
    return t;
}

}  // namespace

class ScaledScreenTest : public QObject {
    Q_OBJECT

    // The card shows the drawing that fits: closer to it than to the blown-up picture, and at
    // an integer ratio pixel for pixel.
    static void ExpectFittingDrawing(const Match& m, const char* what) {
        const qreal ratio = ExpectedRatio();
        qInfo("%s: %.2f from the fitting drawing, %.2f from the picture blown up", what,
              m.toFitting, m.toBlownUp);
        if (ratio == 1.0) {
            QVERIFY2(m.toFitting < 1.0, what);  // the picture itself, as always
        } else {
            QVERIFY2(m.toFitting < 1.0, what);
            QVERIFY2(m.toBlownUp > 4.0, what);
        }
    }

  private slots:
    void initTestCase() {
        QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
        QFont::insertSubstitution("Arial", "Liberation Sans");
    }

    void tableMidHand() {
        TableFixture t(7);
        QCOMPARE(t.form->devicePixelRatioF(), ExpectedRatio());
        t.StagePlayerTurn({1, 15, 27, 33}, {7, 22, 38});
        const QImage shot = Screenshot(t.form.get(), "table");
        const PictureStore& pictures = t.form->Pictures();

        const struct {
            const char* slot;
            int code;
        } shown[] = {{"Image19", 7}, {"Image20", 22}, {"Image1", 1}, {"Image13", 0}};
        for (const auto& card : shown) {
            ExpectFittingDrawing(
                Compare(shot, t.form.get(), t.Card(card.slot), pictures.CardPicture(card.code)),
                card.slot);
        }

        if (ExpectedRatio() == 2.0) {
            // The seven of coins, one row through its middle from the felt into the card: the
            // card's grey outer line begins at the card's first device pixel, and two device
            // pixels in the paper already shows. Blown up from 70 x 130 the step from felt to
            // paper would ramp over three and more device pixels.
            CardSlot* slot = t.Card("Image19");
            const QPoint left = slot->mapTo(t.form.get(), QPoint(0, 65)) * 2;
            const QRgb felt = shot.pixel(left.x() - 1, left.y());
            const QRgb line = shot.pixel(left.x(), left.y());
            const QRgb paper = QColor(0xfd, 0xfb, 0xf4).rgb();
            QVERIFY(MaxDifference(felt, line) > 40);
            QVERIFY2(MaxDifference(line, QColor(0x80, 0x80, 0x80).rgb()) < 40,
                     qPrintable(QColor(line).name()));
            QVERIFY2(MaxDifference(shot.pixel(left.x() + 2, left.y()), paper) < 12,
                     qPrintable(QColor(shot.pixel(left.x() + 2, left.y())).name()));
            const QImage blownUp = pictures.CardPicture(7).toImage().scaled(
                140, 260, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QVERIFY(MaxDifference(blownUp.pixel(2, 130), paper) >= 12);
        }
        // Only what was drawn is decoded: nowhere near the 123 pictures of the three sets.
        if (ExpectedRatio() == 1.0) {
            QCOMPARE(DecodedSharpPictures(), 0);
        } else {
            QVERIFY(DecodedSharpPictures() > 0);
            QVERIFY(DecodedSharpPictures() <= 10);
        }
    }

    void menuImagesAndGlyphsUseTheirLargerDrawings() {
        TableFixture t(7);
        const qreal ratio = ExpectedRatio();
        // What the menu and the buttons ask of their icons at this ratio.
        const struct {
            QIcon icon;
            QSize size;
            const char* file;
        } icons[] = {
            {t.form->Menu().NuovaPartita1->icon(), {16, 16}, ":/menu/3"},
            {t.form->Menu().Deck1->icon(), {16, 16}, ":/menu/8"},
            {t.Button("BitBtn2")->icon(), t.Button("BitBtn2")->iconSize(), ":/glyphs/ok"},
            {t.Button("BConta_Punti")->icon(), {16, 16}, ":/glyphs/smiley"},
        };
        for (const auto& icon : icons) {
            const QImage drawn = icon.icon.pixmap(icon.size, ratio).toImage();
            QCOMPARE(drawn.size(), (QSizeF(icon.size) * ratio).toSize());
            if (ratio > 1.0) {
                // The 2x drawing, as it is at ratio 2 and scaled down smoothly below it.
                // (Premultiplied or not, scaling may round a channel by one or two.)
                const QImage large =
                    QImage(QLatin1String(icon.file) + QLatin1String("@2x.png"))
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(drawn.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                const QImage shown = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                int worst = 0;
                for (int y = 0; y < shown.height(); ++y) {
                    for (int x = 0; x < shown.width(); ++x) {
                        const QRgb u = shown.pixel(x, y), v = large.pixel(x, y);
                        worst =
                            std::max({worst, MaxDifference(u, v), std::abs(qAlpha(u) - qAlpha(v))});
                    }
                }
                QVERIFY2(worst <= 3,
                         qPrintable(QStringLiteral("%1: %2").arg(icon.file).arg(worst)));
            }
        }
    }

    void handScoreDialog() {
        TableFixture t(7);
        TBtnBottomDlg dialog(t.state, t.form->Pictures().CardPictures());
        dialog.ShowHandScore(SampleTally());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.devicePixelRatioF(), ExpectedRatio());
        const QImage shot = Screenshot(&dialog, "score");
        const PictureStore& pictures = t.form->Pictures();
        // Pictures stretched to 70 x 120 from the deck's 70 x 130.
        const struct {
            const char* control;
            int code;
        } shown[] = {{"Prim1", 7}, {"Prim7", 0}, {"Image7", 7}, {"Image12", 2}};
        for (const auto& card : shown) {
            auto* control = dialog.findChild<QLabel*>(QLatin1String(card.control));
            QVERIFY(control);
            ExpectFittingDrawing(Compare(shot, &dialog, control, pictures.CardPicture(card.code)),
                                 card.control);
        }
    }
};

QTEST_MAIN(ScaledScreenTest)
#include "ScaledScreenTest.moc"
