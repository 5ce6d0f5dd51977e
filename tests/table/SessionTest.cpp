// SPDX-License-Identifier: GPL-3.0-or-later
// A whole program run without a screen: start-up in order, then a match begun from the menu
// through the real dealer draw dialog, a hand played to its end and scored in the real hand
// score dialog, and the message boxes between.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <optional>

#include "dialogs/PuntF.h"
#include "dialogs/Risultat.h"
#include "dialogs/SceltaDealerF.h"
#include "dialogs/WindowPlacement.h"
#include "platform/ResourcePaths.h"
#include "table/CardSlot.h"
#include "table/MainMenu.h"
#include "table/TForm1.h"
#include "table/TableWidgets.h"
#include "table/TrivoSession.h"
#include "tests/support/SilentOutput.h"

using namespace trivo;

namespace {

// Answers every modal window that opens while it lives, by handing it to `answer`.
class ModalAnswerer : public QObject {
  public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen << (modal->inherits("QMessageBox") ? QStringLiteral("message box")
                                                        : modal->objectName());
                answer_(modal);
            }
        });
        timer_.start();
    }
    QStringList seen;

  private:
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
};

void Press(QWidget* dialog, const char* button) {
    auto* target = dialog->findChild<QPushButton*>(QLatin1String(button));
    QVERIFY2(target != nullptr && target->isVisible(), button);
    QTest::mouseClick(target, Qt::LeftButton);
}

// The dealer draw: draw until a side wins the draw, then close with its OK button.
void AnswerDealerDraw(QWidget* modal) {
    if (modal->findChild<QPushButton*>("Scegli")->isVisible()) {
        Press(modal, "Scegli");
    } else {
        Press(modal, "Finito");
    }
}

void AnswerAny(QWidget* modal) {
    if (modal->objectName() == "SceltaDealer") {
        AnswerDealerDraw(modal);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        box->buttons().front()->click();  // OK, or Yes for a question
    } else if (modal->objectName() == "BtnBottomDlg") {
        Press(modal, "OKBtn");
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->accept();
    }
}

}  // namespace

class SessionTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { PrepareApplication(); }
    void init() { QFile::remove(OptionsFile()); }
    void startUpMakesEveryWindowOnceAndHidden();
    void tableWindowIsPlacedBeforeItShows();
    void tableWindowGetsItsIconOnceItsFirstFrameIsOut();
    void optionsAreReadAtStartAndWrittenAtTheEnd();
    void badOptionsFileIsReportedAndThePicturesStay();
    void newMatchRunsTheDealerDrawAndDeals();
    void handIsScoredInTheHandScoreDialog();
    void gameMenuAddsItsItemsBehindOneSeparator();

  private:
    QString OptionsFile() const { return folder_.filePath("Trivo.ini"); }
    void WriteOptionsText(const QByteArray& text) {
        QFile file(OptionsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir folder_;
};

void SessionTest::optionsAreReadAtStartAndWrittenAtTheEnd() {
    WriteOptionsText("2\r\n255\r\n16711680\r\n16\r\n2\r\n0\r\nAnn\r\nHal\r\n");
    {
        TrivoSession session(1, test::SilentSounds(), OptionsFile());
        TForm1& form = session.Form();
        QCOMPARE(session.State().DeckStyle, 2);
        QCOMPARE(form.Widgets().BackgroundColour(), 255);
        QCOMPARE(form.Widgets().TableColour(), 16711680);
        QCOMPARE(form.Widgets().Label(CaptionId::Label5)->text(), QString("Hal"));
        QCOMPARE(form.Widgets().Label(CaptionId::Label6)->text(), QString("Ann"));
        QVERIFY(form.Menu().N16Points1->isChecked());
        QVERIFY(form.Menu().English1->isChecked());
        QVERIFY(!form.Menu().Soundeffects->isChecked());
        QVERIFY(form.Pictures().CardPictures()[0] == &form.Pictures().PictureSets(2)[0]);
        // The French slots at the first layout.
        form.View().LayoutSlots();
        QCOMPARE(form.Widgets().Slot(TableSlot(1))->size(), QSize(72, 96));

        form.Widgets().SetTableColour(6408232);
        form.Menu().SaveOptions->setChecked(true);
    }
    QFile file(OptionsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("2\r\n255\r\n6408232\r\n16\r\n2\r\n0\r\nAnn\r\nHal\r\n"));
}

void SessionTest::badOptionsFileIsReportedAndThePicturesStay() {
    WriteOptionsText("1\r\ngreen\r\n");
    ModalAnswerer answerer(AnswerAny);
    TrivoSession session(1, test::SilentSounds(), OptionsFile());
    QCOMPARE(answerer.seen, QStringList{"message box"});
    QVERIFY(!session.Form().Pictures().CardPicture(7).isNull());
    QVERIFY(!session.Form().Menu().SaveOptions->isChecked());
}

void SessionTest::startUpMakesEveryWindowOnceAndHidden() {
    TrivoSession session(42, test::SilentSounds(), OptionsFile());
    QCOMPARE(QApplication::applicationName(), QString("Trivo"));
    TForm1& form = session.Form();
    QVERIFY(!form.isVisible());
    // No dialog is built before it is needed; then each is made once, hidden, a child of the
    // table window.
    QVERIFY(form.findChildren<QDialog*>(Qt::FindDirectChildrenOnly).isEmpty());
    const QList<QDialog*> made{&session.HandScore(), &session.ScoreList(), &session.DealerDraw()};
    const QList<QDialog*> again{&session.HandScore(), &session.ScoreList(), &session.DealerDraw()};
    QCOMPARE(again, made);
    QList<QDialog*> children = form.findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), made.size());
    QStringList kinds;
    for (QDialog* dialog : made) {
        QVERIFY(children.contains(dialog));
        QVERIFY(!dialog->isVisible());
        kinds << dialog->objectName();
    }
    QCOMPARE(kinds, (QStringList{"BtnBottomDlg", "PunteggioF", "SceltaDealer"}));
    // The pictures are loaded, the Piacentine set active; no match runs.
    for (int style = 0; style < 3; ++style) {
        for (int code = 0; code <= kCardCount; ++code) {
            QVERIFY(!form.Pictures().PictureSets(style)[code].isNull());
        }
    }
    QVERIFY(form.Pictures().CardPictures()[7] == &form.Pictures().PictureSets(0)[7]);
    QVERIFY(form.Menu().NuovaPartita1->isEnabled());
    QVERIFY(!form.Menu().InterrompiPartita1->isEnabled());
    QVERIFY(form.Menu().Punti21->isEnabled());
    session.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
}

// Where the window is when it is shown: a window moved after its map is drawn once where it
// first appeared and again where it goes.
class PlaceAtShow : public QObject {
  public:
    std::optional<QPoint> shownAt;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !shownAt)
            shownAt = static_cast<QWidget*>(watched)->pos();
        return false;
    }
};

void SessionTest::tableWindowIsPlacedBeforeItShows() {
    TrivoSession session(42, test::SilentSounds(), OptionsFile());
    TForm1& form = session.Form();
    PlaceAtShow place;
    form.installEventFilter(&place);
    session.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Centred as a window without its frame (the frame is not known before the first map).
    const QRect available = form.screen()->availableGeometry();
    const QPoint centred = PlaceCentred(QRect(QPoint(), form.size()), available).topLeft();
    QVERIFY(centred != QPoint(0, 0));  // else the check below could not tell
    QVERIFY(place.shownAt.has_value());
    QCOMPARE(*place.shownAt, centred);
    QCOMPARE(form.pos(), centred);  // and not moved after
}

void SessionTest::tableWindowGetsItsIconOnceItsFirstFrameIsOut() {
    TrivoSession session(42, test::SilentSounds(), OptionsFile());
    TForm1& form = session.Form();
    QVERIFY(form.windowIcon().isNull());
    session.Show();
    QVERIFY(form.windowIcon().isNull());  // not made before the first paint
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(!form.windowIcon().isNull());
    QCOMPARE(form.windowIcon().availableSizes(), ProgramIcon().availableSizes());
    QVERIFY(form.windowHandle()->icon().availableSizes() == ProgramIcon().availableSizes());
}

void SessionTest::newMatchRunsTheDealerDrawAndDeals() {
    TrivoSession session(42, test::SilentSounds(), OptionsFile());
    session.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&session.Form()));
    struct TableRecorder : PlayObserver {
        void OnTableDealt(const MatchState& state) override { table = state.TableCards; }
        Slots<kTableCapacity> table{};
    } recorder;
    session.Context().observer = &recorder;
    ModalAnswerer answerer(AnswerDealerDraw);
    session.Form().Menu().NuovaPartita1->trigger();
    QVERIFY(answerer.seen.contains("SceltaDealer"));
    QVERIFY(session.State().Dealer == SideComputer || session.State().Dealer == SidePlayer);

    TForm1& form = session.Form();
    for (int k = 1; k <= 4; ++k) {
        CardSlot* slot = form.Widgets().Slot(TableSlot(k));
        QVERIFY(slot->isVisible());
        QVERIFY(slot->Picture().toImage() ==
                form.Pictures().CardPicture(recorder.table[k]).toImage());
    }
    for (int k = 1; k <= 3; ++k) {
        QVERIFY(form.Widgets().Slot(HandSlot(SideComputer, k))->isVisible());
        const int code = session.State().Hands[SidePlayer][k];
        // The player's cards face up (the computer's card may show while its move waits).
        QVERIFY(form.Widgets().Slot(HandSlot(SidePlayer, k))->Picture().toImage() ==
                form.Pictures().CardPicture(code).toImage());
    }
    QVERIFY(!form.Menu().NuovaPartita1->isEnabled());
    QVERIFY(form.Menu().InterrompiPartita1->isEnabled());
}

void SessionTest::handIsScoredInTheHandScoreDialog() {
    TrivoSession session(7, test::SilentSounds(), OptionsFile());
    session.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&session.Form()));
    ModalAnswerer answerer(AnswerAny);
    TForm1& form = session.Form();
    form.Menu().NuovaPartita1->trigger();
    for (int step = 0; step < 100 && !form.Widgets().ScoreButton()->isVisible(); ++step) {
        if (form.Widgets().OkButton()->isVisible()) {
            QTest::mouseClick(form.Widgets().OkButton(), Qt::LeftButton);
        } else {
            QTest::mouseDClick(form.Widgets().Slot(HandSlot(SidePlayer, 1)), Qt::LeftButton);
        }
    }
    QVERIFY(form.Widgets().ScoreButton()->isVisible());
    answerer.seen.clear();
    QTest::mouseClick(form.Widgets().ScoreButton(), Qt::LeftButton);
    // The hand score dialog, then the notice of the next dealer in a plain message box.
    QVERIFY(answerer.seen.contains("BtnBottomDlg"));
    QVERIFY(answerer.seen.contains("message box"));
    QCOMPARE(session.State().HandCount, 1);
    QVERIFY(form.Widgets().Slot(TableSlot(1))->isVisible());  // the next hand is dealt

    answerer.seen.clear();
    form.Menu().Punti21->trigger();
    QCOMPARE(answerer.seen, QStringList{"PunteggioF"});
}

void SessionTest::gameMenuAddsItsItemsBehindOneSeparator() {
    TrivoSession session(42, test::SilentSounds(), OptionsFile());
    // The Game menu as it reads, a separator as "-": its own items, one line, the additions,
    // of which the network pair is a group of its own; never two lines in a row.
    QStringList items;
    for (QAction* item : session.Form().Menu().File1->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
    QCOMPARE(items, (QStringList{"NuovaPartita1", "InterrompiPartita1", "Punti21", "Esci1", "-",
                                 "Statistiche1", "ReviewHand", "-", "HostNetworkGame",
                                 "JoinNetworkGame"}));
}

QTEST_MAIN(SessionTest)
#include "SessionTest.moc"
