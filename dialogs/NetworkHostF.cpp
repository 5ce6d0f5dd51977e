// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NetworkHostF.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>

#include "dialogs/NetworkTexts.h"
#include "dialogs/WindowPlacement.h"

namespace trivo {

QString GroupedCode(const QString& code) {
    QString grouped;
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (i > 0 && i % 3 == 0) grouped += QLatin1Char(' ');
        grouped += code[i];
    }
    return grouped;
}

quint16 PortFromText(const QString& text) {
    bool ok = false;
    const uint port = text.trimmed().toUInt(&ok);
    return ok && port >= 1 && port <= 65535 ? static_cast<quint16>(port) : 0;
}

namespace {

// A status line a screen reader finds by its name, which follows its text.
QLabel* StatusLine(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);  // reasons come from below and are never markup
    label->setWordWrap(true);
    label->setMinimumWidth(360);
    return label;
}

}  // namespace

TNetworkHost::TNetworkHost(int language, quint16 port, QWidget* parent)
    : QDialog(parent), language_(language) {
    setObjectName(QStringLiteral("NetworkHost"));
    setWindowTitle(NetworkText(NetText::HostTitle, language));
    setModal(true);

    auto* form = new QFormLayout;
    // A new match or a kept one, chosen before the other player joins; a combo box a screen
    // reader names by its label, and whose access key reaches it.
    MatchChoice = new QComboBox(this);
    MatchChoice->setObjectName(QStringLiteral("MatchChoice"));
    // Wide enough for the longest line: a kept match is told apart by its name and score.
    MatchChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    MatchCaption = new QLabel(NetworkText(NetText::MatchChoiceLabel, language), this);
    MatchCaption->setObjectName(QStringLiteral("MatchCaption"));
    MatchCaption->setBuddy(MatchChoice);
    MatchChoice->setAccessibleName(QString(MatchCaption->text()).remove(QLatin1Char('&')));
    form->addRow(MatchCaption, MatchChoice);
    PortEdit = new QLineEdit(QString::number(port), this);
    PortEdit->setObjectName(QStringLiteral("PortEdit"));
    PortEdit->setValidator(new QIntValidator(1, 65535, PortEdit));
    PortEdit->setMaxLength(5);
    ListenBtn = new QPushButton(NetworkText(NetText::ListenButton, language), this);
    ListenBtn->setObjectName(QStringLiteral("ListenBtn"));
    ListenBtn->setAutoDefault(false);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(PortEdit);
    portRow->addWidget(ListenBtn);
    // A label of its own: only a label given the field as its buddy shows the access key.
    auto* portLabel = new QLabel(NetworkText(NetText::PortLabel, language), this);
    portLabel->setBuddy(PortEdit);
    form->addRow(portLabel, portRow);
    // Enter in the port field listens there; it must not close the window.
    connect(PortEdit, &QLineEdit::returnPressed, this, &TNetworkHost::Listen);
    connect(ListenBtn, &QPushButton::clicked, this, &TNetworkHost::Listen);

    CodeCaption = new QLabel(NetworkText(NetText::CodeLabel, language), this);
    CodeCaption->setObjectName(QStringLiteral("CodeCaption"));
    CodeLabel = new QLabel(this);
    CodeLabel->setObjectName(QStringLiteral("CodeLabel"));
    CodeLabel->setTextFormat(Qt::PlainText);
    CodeLabel->setAlignment(Qt::AlignCenter);
    // Reached by Tab and given the focus at the start, so a screen reader says the code first.
    CodeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    CodeLabel->setFocusPolicy(Qt::StrongFocus);
    QFont big = CodeLabel->font();
    big.setPixelSize(40);
    big.setBold(true);
    big.setStyleHint(QFont::Monospace);
    big.setFamily(QStringLiteral("Liberation Mono"));
    CodeLabel->setFont(big);
    // The caption labels the code for a screen reader as well: it is said once, before the
    // digits, and not again among the window's loose lines when the window opens.
    CodeCaption->setBuddy(CodeLabel);

    StatusLabel = StatusLine(this, "StatusLabel");
    AnnounceLabel = StatusLine(this, "AnnounceLabel");

    CancelBtn = new QPushButton(NetworkText(NetText::CancelButton, language), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(CodeCaption);
    column->addWidget(CodeLabel);
    column->addWidget(StatusLabel);
    column->addWidget(AnnounceLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    column->addLayout(buttons);
    ShowStatus(NetworkText(NetText::Waiting, language));
    OfferMatches({});
}

void TNetworkHost::OfferMatches(const QStringList& lines) {
    MatchChoice->clear();
    MatchChoice->addItem(NetworkText(NetText::NewMatchChoice, language_));
    MatchChoice->addItems(lines);
    MatchChoice->setCurrentIndex(0);
    MatchCaption->setVisible(!lines.isEmpty());
    MatchChoice->setVisible(!lines.isEmpty());
    adjustSize();
}

int TNetworkHost::ChosenMatch() const { return MatchChoice->currentIndex() - 1; }

void TNetworkHost::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    CentreOnScreen(this);
    // Without a code (the port could not be opened) the port is what to change.
    (CodeLabel->text().isEmpty() ? static_cast<QWidget*>(PortEdit) : CodeLabel)
        ->setFocus(Qt::OtherFocusReason);
}

quint16 TNetworkHost::Port() const { return PortFromText(PortEdit->text()); }

void TNetworkHost::ShowCode(const QString& code) {
    CodeLabel->setText(GroupedCode(code));
    // Heard digit by digit (a reader says "123456" as a number), after the caption that
    // labels it; the digits alone where a program looks for them.
    QStringList digits;
    for (const QChar digit : code) digits << QString(digit);
    CodeLabel->setAccessibleName(digits.join(QLatin1Char(' ')));
    CodeLabel->setAccessibleDescription(code);
}

void TNetworkHost::ShowStatus(const QString& text) {
    StatusLabel->setText(text);
    StatusLabel->setAccessibleName(text);
    adjustSize();  // a longer reason takes more lines
}

void TNetworkHost::ShowAnnouncement(const QString& text) {
    AnnounceLabel->setText(text);
    AnnounceLabel->setAccessibleName(text);
    AnnounceLabel->setVisible(!text.isEmpty());
    adjustSize();
}

void TNetworkHost::Listen() {
    const quint16 port = Port();
    if (port == 0) {
        ShowStatus(NetworkText(NetText::BadPort, language_));
        PortEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    emit ListenWanted(port);
}

}  // namespace trivo
