// SPDX-License-Identifier: GPL-3.0-or-later
// The name dialog and the deck dialog on a desktop with a dark palette: every text must stay
// readable, measured on the rendered pixels as the contrast ratio of the text against the
// face it is drawn on (at least 4.5:1, the usual bar for body text). With
// TRIVO_SCREENSHOT_DIR set, the dialogs are saved there as <name>-dark.png.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QtTest>
#include <cmath>
#include <map>

#include "dialogs/DialogParts.h"
#include "dialogs/InputNomeF.h"
#include "dialogs/ScegliMazzoF.h"
#include "platform/PictureSets.h"

namespace trivo {
namespace {

double Luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The face is the commonest colour of the area; the text is the pixel that stands out most.
double TextContrast(const QImage& shot, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y) | 0xff000000];
    QRgb face = 0;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            face = colour;
        }
    }
    double best = 1.0;
    for (const auto& [colour, count] : counts) best = std::max(best, Contrast(face, colour));
    return best;
}

// A dark desktop as the KDE and GNOME dark themes give it: light text on dark faces.
QPalette DarkPalette() {
    QPalette dark;
    const QColor face(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Mid})
        dark.setColor(role, face);
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase})
        dark.setColor(role, base);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(role, text);
    return dark;
}

}  // namespace

class DarkDesktopTest : public QObject {
    Q_OBJECT

    // Checks every label, radio item and group title of a shown dialog.
    static void CheckTexts(QWidget& dialog, int expectedTexts) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage shot = dialog.grab().toImage();
        const QString dir = qEnvironmentVariable("TRIVO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) shot.save(QDir(dir).filePath(dialog.objectName() + "-dark.png"));
        int checked = 0;
        const auto check = [&](const QString& what, const QRect& area) {
            const double ratio = TextContrast(shot, area);
            QVERIFY2(
                ratio >= 4.5,
                qPrintable(QStringLiteral("%1: contrast %2:1").arg(what).arg(ratio, 0, 'f', 2)));
            ++checked;
        };
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible()) continue;
            check(label->objectName(), QRect(label->mapTo(&dialog, QPoint()), label->size()));
        }
        for (QRadioButton* item : dialog.findChildren<QRadioButton*>()) {
            QStyleOptionButton option;
            option.initFrom(item);
            option.text = item->text();
            const QRect text =
                item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
            check(item->text(), text.translated(item->mapTo(&dialog, QPoint())));
        }
        for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            check(group->title(), title.translated(group->mapTo(&dialog, QPoint())));
        }
        QCOMPARE(checked, expectedTexts);
    }

  private slots:
    void initTestCase() {
        QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
        QFont::insertSubstitution("Arial", "Liberation Sans");
        QApplication::setPalette(DarkPalette());
    }

    void nameDialogIsReadable_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Italian") << 1;
        QTest::newRow("English") << 2;
    }
    void nameDialogIsReadable() {
        QFETCH(int, language);
        MatchState state;
        state.Language = language;
        TInserisciNome dialog(state);
        CheckTexts(dialog, 2);  // the prompt and "Max 8 char"
    }

    void deckDialogIsReadable_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("Piacentine") << 0;
        QTest::newRow("Francesi") << 2;
    }
    void deckDialogIsReadable() {
        QFETCH(int, style);
        MatchState state;
        state.DeckStyle = style;
        state.Language = 2;
        PictureStore pictures;
        TScegliMazzo dialog(state, pictures);
        // The description, three radio items and the group's title.
        CheckTexts(dialog, 5);
    }
};

}  // namespace trivo

QTEST_MAIN(trivo::DarkDesktopTest)
#include "DarkDesktopTest.moc"
