// SPDX-License-Identifier: GPL-3.0-or-later
// The plain message and the Yes/No question: captions, buttons, plain text, every way out.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "dialogs/MessageBoxes.h"

using namespace trivo;

namespace {

// Runs `act` on the message box once it is up; it must close the box.
void WhenShown(std::function<void(QMessageBox*)> act) {
    // A zero timer fires on the next pass of an event loop, which here is the one the modal box
    // runs. So WhenShown() must be called before the call that opens the box. The lambda copies
    // `act` because it runs after this function has returned.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) qFatal("no message box is showing");
        act(box);
    });
}

// The text must match exactly, including the mnemonic's ampersand: "&Yes", not "Yes".
QAbstractButton* ButtonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) return button;
    }
    // qFatal() ends the program, so no return is needed after the loop.
    qFatal("no button %s", qPrintable(text));
}

}  // namespace

class MessageBoxesTest : public QObject {
    Q_OBJECT

  private slots:
    void plainMessage() {
        QString title;
        QString text;
        // Starts as a value the box must not have, as does the icon below, so an unread property
        // cannot pass for a correct one.
        Qt::TextFormat format = Qt::RichText;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::Critical;
        QPoint centre;
        // Everything is copied out while the box is up and compared after the call returns.
        // Capturing by reference works because these locals outlive the box.
        WhenShown([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons()) buttons << button->text();
            centre = box->frameGeometry().center();
            // Return closes the box. Without it the call below would keep waiting.
            QTest::keyClick(box, Qt::Key_Return);
        });
        ShowPlainMessage(nullptr, QStringLiteral("Thanks for playing <b>TRIVO</b>!"));
        QCOMPARE(title, QStringLiteral("Trivo"));
        QCOMPARE(text, QStringLiteral("Thanks for playing <b>TRIVO</b>!"));
        // As plain text the <b> tags appear as typed characters instead of making the word bold.
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QStringList{"OK"});
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // The Manhattan length adds both offsets, so one pixel off in each direction still passes,
        // which leaves room for rounding.
        QVERIFY2((centre - screenCentre).manhattanLength() <= 2, "not centred on the screen");
    }

    void questionLooks() {
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString defaultButton;
        Qt::TextFormat format = Qt::RichText;
        WhenShown([&](QMessageBox* box) {
            title = box->windowTitle();
            icon = box->icon();
            format = box->textFormat();
            for (QAbstractButton* button : box->buttons()) buttons << button->text();
            defaultButton = box->defaultButton()->text();
            // Clicking comes last: it closes the box, and the reads above need it open.
            box->defaultButton()->click();
        });
        AskInformationQuestion(nullptr, QStringLiteral("You won! Do you want to play again?"));
        QCOMPARE(title, QStringLiteral("Information"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(format, Qt::PlainText);
        // The order of the buttons varies with the platform's layout, so they are sorted before
        // comparing.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"&No", "&Yes"}));
        QCOMPARE(defaultButton, QStringLiteral("&Yes"));
    }

    // Esc and the window's close box are separate ways out with different answers: Esc counts as
    // No, while closing gives Closed.
    void questionAnswers_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::newRow("Enter presses Yes") << "enter" << int(Answer::Yes);
        QTest::newRow("Yes") << "yes" << int(Answer::Yes);
        QTest::newRow("No") << "no" << int(Answer::No);
        QTest::newRow("Esc means No") << "escape" << int(Answer::No);
        QTest::newRow("close box") << "close" << int(Answer::Closed);
    }
    void questionAnswers() {
        QFETCH(QString, how);
        QFETCH(int, answer);
        // Each row's word matches one branch, so a single action closes the box.
        WhenShown([how](QMessageBox* box) {
            if (how == "enter") QTest::keyClick(box, Qt::Key_Return);
            if (how == "yes") QTest::mouseClick(ButtonNamed(box, "&Yes"), Qt::LeftButton);
            if (how == "no") QTest::mouseClick(ButtonNamed(box, "&No"), Qt::LeftButton);
            if (how == "escape") QTest::keyClick(box, Qt::Key_Escape);
            if (how == "close") box->close();
        });
        // The answer is compared as an int because the data column holds ints.
        QCOMPARE(int(AskInformationQuestion(nullptr, QStringLiteral("We are even."))), answer);
    }
};

QTEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"
