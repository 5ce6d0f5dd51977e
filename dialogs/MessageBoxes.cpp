// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/MessageBoxes.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "dialogs/DialogParts.h"
#include "dialogs/SpokenText.h"
#include "dialogs/WindowPlacement.h"

namespace trivo {
namespace {

// A message box that sits in the middle of the screen and tells its close box apart
// from its buttons (QMessageBox alone reports the close box as the Esc button).
class GameMessageBox : public QMessageBox {
  public:
    GameMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                   const QString& text)
        : QMessageBox(parent) {
        UseGamePalette(this);
        setIcon(icon);
        setWindowTitle(caption);
        setTextFormat(Qt::PlainText);
        setText(text);
        // The text as it is spoken ("Darà" where "Dara'" is shown).
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            const QString spoken = SpokenText(text);
            if (spoken != text) label->setAccessibleName(spoken);
        }
        setWindowModality(Qt::ApplicationModal);
    }

    bool ClosedByBox() const { return closedByBox_; }

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // settles the box's size first
        CentreOnScreen(this);
    }
    void closeEvent(QCloseEvent* event) override {
        if (clickedButton() == nullptr) closedByBox_ = true;
        QMessageBox::closeEvent(event);
    }

  private:
    bool closedByBox_ = false;
};

}  // namespace

void ShowPlainMessage(QWidget* parent, const QString& text) {
    GameMessageBox box(parent, QMessageBox::NoIcon, QString::fromLatin1(kApplicationTitle), text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

Answer AskInformationQuestion(QWidget* parent, const QString& text) {
    GameMessageBox box(parent, QMessageBox::Information, QStringLiteral("Information"), text);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    if (box.ClosedByBox()) return Answer::Closed;
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

}  // namespace trivo
