// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NetworkJoinF.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dialogs/NetworkHostF.h"
#include "dialogs/NetworkTexts.h"
#include "dialogs/WindowPlacement.h"

namespace trivo {

namespace {

// Builds the guest's window and keeps one row for each announced name, with the name, host and
// port in the row's item data. The list holds either games or one line of notice, and a row
// without kNameRole is that line. Choosing a game copies its address into the fields through
// GameChosen and SetAddress; Join reads the fields alone, so a typed address and a chosen one take
// the same path. Join checks them, calls ShowJoining, which disables the button, and emits
// JoinWanted. The owner has to answer a failed try with ShowFailure, which enables the button
// again.
constexpr int kHostRole = Qt::UserRole;
constexpr int kPortRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;

}  // namespace

// Tab visits the fields in the order they are created here: list, host, port, code, Join, Cancel.
// Moving a `new` changes that order even if the layout stays the same.
TNetworkJoin::TNetworkJoin(int language, QWidget* parent) : QDialog(parent), language_(language) {
    setObjectName(QStringLiteral("NetworkJoin"));
    setWindowTitle(NetworkText(NetText::JoinTitle, language));
    setModal(true);

    GamesCaption = new QLabel(NetworkText(NetText::GamesLabel, language), this);
    GamesCaption->setObjectName(QStringLiteral("GamesCaption"));
    GamesList = new QListWidget(this);
    GamesList->setObjectName(QStringLiteral("GamesList"));
    GamesList->setMinimumHeight(110);
    // The line that says why the list is empty is read whole, not scrolled.
    GamesList->setWordWrap(true);
    GamesList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GamesCaption->setBuddy(GamesList);
    // A screen reader given the focus in the list says neither its caption nor a line that
    // is not current: the name says what the list is, and the description (below) its line.
    GamesList->setAccessibleName(GamesCaption->text().remove(QLatin1Char('&')));
    // Also fires with a null item when the list is cleared, which GameChosen lets pass.
    connect(GamesList, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { GameChosen(item); });
    // Activating the row that is already current fills the fields again, which currentItemChanged
    // would not do. CodeEdit is created further down; the lambda reads it only when the signal
    // comes.
    connect(GamesList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        GameChosen(item);
        CodeEdit->setFocus(Qt::OtherFocusReason);
    });

    auto* form = new QFormLayout;
    HostEdit = new QLineEdit(this);
    HostEdit->setObjectName(QStringLiteral("HostEdit"));
    HostEdit->setMaxLength(255);  // the longest DNS name
    PortEdit = new QLineEdit(QString::number(kDefaultNetworkPort), this);
    PortEdit->setObjectName(QStringLiteral("PortEdit"));
    // An empty field still gets past the validator while typing, so Join checks the port again.
    PortEdit->setValidator(new QIntValidator(1, 65535, PortEdit));
    PortEdit->setMaxLength(5);
    CodeEdit = new QLineEdit(this);
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    // Six digits, also typed as "123 456" the way the host's screen groups them.
    CodeEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9 ]{0,7}")), CodeEdit));
    // Six digits and one space make seven. Seven digits can be typed too; Join turns them down by
    // their count.
    CodeEdit->setMaxLength(7);
    // Given a text and a field, addRow makes the label and sets the field as its buddy, so the '&'
    // in these texts works as an access key.
    form->addRow(NetworkText(NetText::HostLabel, language), HostEdit);
    form->addRow(NetworkText(NetText::PortLabel, language), PortEdit);
    form->addRow(NetworkText(NetText::CodeField, language), CodeEdit);

    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setTextFormat(Qt::PlainText);
    StatusLabel->setWordWrap(true);
    StatusLabel->setMinimumWidth(360);

    JoinBtn = new QPushButton(NetworkText(NetText::JoinButton, language), this);
    JoinBtn->setObjectName(QStringLiteral("JoinBtn"));
    JoinBtn->setDefault(true);
    connect(JoinBtn, &QPushButton::clicked, this, &TNetworkJoin::Join);
    CancelBtn = new QPushButton(NetworkText(NetText::CancelButton, language), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(GamesCaption);
    column->addWidget(GamesList);
    column->addLayout(form);
    column->addWidget(StatusLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(JoinBtn);
    buttons->addWidget(CancelBtn);
    column->addLayout(buttons);
    ShowListLine(NetworkText(NetText::NoGamesYet, language));
}

void TNetworkJoin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored;
    // the place and the focus are then left as the player had them.
    if (event->spontaneous()) return;
    CentreOnScreen(this);
    // Host and port filled (from the command line): only the code is left to type.
    (HostEdit->text().isEmpty() ? static_cast<QWidget*>(GamesList) : CodeEdit)
        ->setFocus(Qt::OtherFocusReason);
}

void TNetworkJoin::ShowListLine(const QString& text) {
    GamesList->clear();
    // Naming the list as parent appends the row and hands it over to the list. No kNameRole is
    // set, which is how AddGame and GameChosen know the line is no game.
    auto* line = new QListWidgetItem(text, GamesList);
    // Read, not chosen: it is no game.
    line->setFlags(Qt::ItemIsEnabled);
    GamesList->setAccessibleDescription(text);
}

void TNetworkJoin::AddGame(const QString& name, const QString& host, quint16 port) {
    // The one line that is no game goes at the first game; a game seen again is updated.
    if (GamesList->count() == 1 && !GamesList->item(0)->data(kNameRole).isValid()) {
        GamesList->clear();
        // The description repeated the removed line; left in place, a screen reader would go on
        // saying it over a list of games.
        GamesList->setAccessibleDescription(QString());
    }
    QListWidgetItem* item = nullptr;
    for (int i = 0; i < GamesList->count(); ++i) {
        if (GamesList->item(i)->data(kNameRole).toString() == name) item = GamesList->item(i);
    }
    // A known name keeps its row, and so its place and selection; only its text and data are
    // replaced below.
    if (item == nullptr) item = new QListWidgetItem(GamesList);
    item->setText(QStringLiteral("%1 (%2:%3)").arg(name, host).arg(port));
    item->setData(kNameRole, name);
    item->setData(kHostRole, host);
    item->setData(kPortRole, port);
}

void TNetworkJoin::RemoveGame(const QString& name) {
    // Backwards, so that taking a row out does not shift those still to be looked at.
    for (int i = GamesList->count() - 1; i >= 0; --i) {
        // takeItem gives up the list's ownership, so the row is deleted here.
        if (GamesList->item(i)->data(kNameRole).toString() == name) delete GamesList->takeItem(i);
    }
    // A name that is not listed leaves the list as it is, with a browsing error still showing.
    if (GamesList->count() == 0) ShowListLine(NetworkText(NetText::NoGamesYet, language_));
}

void TNetworkJoin::ShowBrowsingError(const QString& reason) {
    // Replaces the whole list, games included; a game added later takes this line away again.
    ShowListLine(NetworkText(NetText::NoBrowsing, language_).arg(reason));
}

void TNetworkJoin::SetAddress(const QString& host, quint16 port) {
    HostEdit->setText(host);
    // Not checked here: a port of 0 is shown as "0" and refused by Join.
    PortEdit->setText(QString::number(port));
}

void TNetworkJoin::GameChosen(QListWidgetItem* item) {
    // No current row, or the line of notice: the address already in the fields stays.
    if (item == nullptr || !item->data(kNameRole).isValid()) return;
    SetAddress(item->data(kHostRole).toString(),
               static_cast<quint16>(item->data(kPortRole).toUInt()));
}

void TNetworkJoin::ShowStatus(const QString& text) {
    StatusLabel->setText(text);
    StatusLabel->setAccessibleName(text);
    // A longer text wraps onto more lines, and the window has to grow with it.
    adjustSize();
}

void TNetworkJoin::ShowJoining(const QString& host) {
    ShowStatus(NetworkText(NetText::Joining, language_).arg(host));
    // Keeps a second press from emitting JoinWanted again during the try.
    JoinBtn->setEnabled(false);
}

void TNetworkJoin::ShowFailure(const QString& text, bool codeWrong) {
    ShowStatus(text);
    JoinBtn->setEnabled(true);
    QLineEdit* field = codeWrong ? CodeEdit : HostEdit;
    field->setFocus(Qt::OtherFocusReason);
    // With the old value selected, typing replaces it.
    field->selectAll();
}

void TNetworkJoin::Join() {
    const QString host = HostEdit->text().trimmed();
    const quint16 port = PortFromText(PortEdit->text());
    // "123 456" becomes "123456", six characters; the field itself keeps its space.
    const QString code = CodeEdit->text().remove(QLatin1Char(' '));
    QLineEdit* wrong = nullptr;
    if (host.isEmpty()) {
        ShowStatus(NetworkText(NetText::MissingHost, language_));
        wrong = HostEdit;
    } else if (port == 0) {
        ShowStatus(NetworkText(NetText::BadPort, language_));
        wrong = PortEdit;
    } else if (code.size() != 6) {
        ShowStatus(NetworkText(NetText::BadCode, language_));
        wrong = CodeEdit;
    }
    // Only the first fault found is reported, in the order host, port, code; nothing is emitted
    // and Join stays enabled.
    if (wrong != nullptr) {
        wrong->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Must come before the signal: if the owner reports a failure while handling it, ShowFailure
    // then has the last word and the button ends up enabled.
    ShowJoining(host);
    emit JoinWanted(host, port, code);
}

}  // namespace trivo
