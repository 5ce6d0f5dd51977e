// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableViewWidgets.h"

#include <QLabel>
#include <QPushButton>

#include "engine/Type_Var.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/KeyboardPlay.h"
#include "table/TForm1.h"
#include "table/TableAccessibility.h"
#include "table/TableNarrator.h"
#include "table/TableShapes.h"

namespace trivo {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void SetVisible(QWidget* widget, bool shown) {
    if (widget != nullptr) widget->setVisible(shown);
}

}  // namespace

void TableViewWidgets::ShowCard(ViewElement slot, int code) {
    if (code < 0 || code > kCardCount) return;
    if (CardSlot* target = form_.Slot(slot)) {
        target->SetPicture(form_.Pictures().CardPicture(code));
        TableNarrator::SetShownCard(target, code);
    }
}

// What a screen reader hears and where the focus goes when an element shows or hides; the
// look of the element is SetShown's alone.
void TableViewWidgets::Tell(ViewElement element, bool shown) {
    switch (element.group) {
        case ViewGroup::HandMark:
            if (CardSlot* card = form_.Slot(HandSlot(SidePlayer, element.index))) {
                SetCardSelected(card, shown);
            }
            form_.Keys().SelectionShown(element.index, shown);
            return;
        case ViewGroup::Label4:
        case ViewGroup::Ultima:
            if (shown) {
                const CaptionId caption =
                    element.group == ViewGroup::Label4 ? CaptionId::Label4 : CaptionId::Ultima;
                form_.Narrator().Say(form_.Label(caption)->text());
            }
            return;
        case ViewGroup::BitBtn2:
            form_.Keys().ButtonShown(form_.OkButton(), shown);
            return;
        case ViewGroup::BConta_Punti:
            form_.Keys().ButtonShown(form_.ScoreButton(), shown);
            return;
        default:
            return;
    }
}

void TableViewWidgets::SetShown(ViewElement element, bool shown) {
    Show(element, shown);
    Tell(element, shown);
}

void TableViewWidgets::Show(ViewElement element, bool shown) {
    switch (element.group) {
        case ViewGroup::TableSlot:
        case ViewGroup::HandSlot:
        case ViewGroup::PileImage:
        case ViewGroup::SweepSlot:
            SetVisible(form_.Slot(element), shown);
            return;
        case ViewGroup::TableMark:
        case ViewGroup::HandMark:
            SetVisible(form_.Mark(element), shown);
            return;
        case ViewGroup::NameLabel:
            if (element.side == SideComputer) SetVisible(form_.Label(CaptionId::Label5), shown);
            if (element.side == SidePlayer) SetVisible(form_.Label(CaptionId::Label6), shown);
            return;
        case ViewGroup::LastTakePanel:
            SetVisible(form_.LastTakeBevel(), shown);
            SetVisible(form_.Label(CaptionId::Label1), shown);
            SetVisible(form_.Label(CaptionId::Label2), shown);
            return;
        case ViewGroup::Label4:
            SetVisible(form_.Label(CaptionId::Label4), shown);
            return;
        case ViewGroup::Ultima:
            SetVisible(form_.Label(CaptionId::Ultima), shown);
            return;
        case ViewGroup::BitBtn2:
            SetVisible(form_.OkButton(), shown);
            return;
        case ViewGroup::BConta_Punti:
            SetVisible(form_.ScoreButton(), shown);
            return;
    }
}

void TableViewWidgets::SetHandSlotEnabled(int slot, bool enabled) {
    if (CardSlot* target = form_.Slot(HandSlot(SidePlayer, slot))) {
        target->setEnabled(enabled);
        // Only a card that takes input takes the focus; an idle table holds none, so the window
        // gets its activation back the usual way when a dialog closes.
        target->setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
    }
}

// "Punti..." is read "Punti": a reader would say the dots one by one.
QString SpokenCaption(const QString& caption) {
    QString spoken = caption.trimmed();
    while (spoken.endsWith(QLatin1Char('.')) || spoken.endsWith(QChar(0x2026))) spoken.chop(1);
    return spoken.trimmed();
}

void TableViewWidgets::SetCaption(CaptionId caption, std::string_view text) {
    const QString value = FromUtf8(text);
    if (caption == CaptionId::BConta_Punti) {
        form_.ScoreButton()->setText(value);
        form_.ScoreButton()->setAccessibleName(SpokenCaption(value));
        return;
    }
    QLabel* label = form_.Label(caption);
    if (label == nullptr) return;
    label->setText(value);
    // Label2 and the name labels are sized to their text; the others keep their design size.
    if (caption == CaptionId::Label2 || caption == CaptionId::Label5 ||
        caption == CaptionId::Label6) {
        label->adjustSize();
    }
    // The last-take panel is read out with its title.
    if (caption == CaptionId::Label2) {
        form_.Narrator().Say(form_.Label(CaptionId::Label1)->text().trimmed() +
                             QStringLiteral(": ") + value + QLatin1Char('.'));
    }
}

void TableViewWidgets::LayoutSlots() { form_.LayoutSlots(); }

void TableViewWidgets::Repaint() { form_.repaint(); }

}  // namespace trivo
