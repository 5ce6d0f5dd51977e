// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableViewWidgets.h"

#include <QLabel>
#include <QPushButton>

#include "engine/Type_Var.h"
#include "platform/PictureSets.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/KeyboardPlay.h"
#include "table/TableAccessibility.h"
#include "table/TableNarrator.h"
#include "table/TableShapes.h"
#include "table/TableWidgets.h"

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
    if (CardSlot* target = widgets_.Slot(slot)) {
        target->SetPicture(pictures_.CardPicture(code));
        SetShownCard(target, code);
    }
}

// What a screen reader hears and where the focus goes when an element shows or hides; the
// look of the element is SetShown's alone.
void TableViewWidgets::Tell(ViewElement element, bool shown) {
    switch (element.group) {
        case ViewGroup::HandMark:
            if (CardSlot* card = widgets_.Slot(HandSlot(SidePlayer, element.index))) {
                SetCardSelected(card, shown);
            }
            keys_.SelectionShown(element.index, shown);
            return;
        case ViewGroup::Label4:
        case ViewGroup::Ultima:
            // The prompt comes every turn: who asked for fewer words knows it.
            if (shown && !(element.group == ViewGroup::Label4 && narrator_.Terse())) {
                const CaptionId caption =
                    element.group == ViewGroup::Label4 ? CaptionId::Label4 : CaptionId::Ultima;
                narrator_.Say(widgets_.Label(caption)->text());
            }
            return;
        case ViewGroup::BitBtn2:
            keys_.ButtonShown(widgets_.OkButton(), shown);
            return;
        case ViewGroup::BConta_Punti:
            keys_.ButtonShown(widgets_.ScoreButton(), shown);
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
            SetVisible(widgets_.Slot(element), shown);
            return;
        case ViewGroup::TableMark:
        case ViewGroup::HandMark:
            SetVisible(widgets_.Mark(element), shown);
            return;
        case ViewGroup::NameLabel:
            if (element.side == SideComputer) SetVisible(widgets_.Label(CaptionId::Label5), shown);
            if (element.side == SidePlayer) SetVisible(widgets_.Label(CaptionId::Label6), shown);
            return;
        case ViewGroup::LastTakePanel:
            SetVisible(widgets_.LastTakeBevel(), shown);
            SetVisible(widgets_.Label(CaptionId::Label1), shown);
            SetVisible(widgets_.Label(CaptionId::Label2), shown);
            return;
        case ViewGroup::Label4:
            SetVisible(widgets_.Label(CaptionId::Label4), shown);
            return;
        case ViewGroup::Ultima:
            SetVisible(widgets_.Label(CaptionId::Ultima), shown);
            return;
        case ViewGroup::BitBtn2:
            SetVisible(widgets_.OkButton(), shown);
            return;
        case ViewGroup::BConta_Punti:
            SetVisible(widgets_.ScoreButton(), shown);
            return;
    }
}

void TableViewWidgets::SetHandSlotEnabled(int slot, bool enabled) {
    if (CardSlot* target = widgets_.Slot(HandSlot(SidePlayer, slot))) {
        target->setEnabled(enabled);
        // Only a card that takes input takes the focus; an idle table holds none, so the window
        // gets its activation back the usual way when a dialog closes.
        target->setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
    }
}

void TableViewWidgets::SetCaption(CaptionId caption, std::string_view text) {
    const QString value = FromUtf8(text);
    if (caption == CaptionId::BConta_Punti) {
        widgets_.ScoreButton()->setText(value);
        widgets_.ScoreButton()->setAccessibleName(SpokenCaption(value));
        return;
    }
    QLabel* label = widgets_.Label(caption);
    if (label == nullptr) return;
    label->setText(value);
    // Label2 and the name labels are sized to their text; the others keep their design size.
    if (caption == CaptionId::Label2 || caption == CaptionId::Label5 ||
        caption == CaptionId::Label6) {
        label->adjustSize();
    }
    // The last-take panel is read out with its title, unless terse: the play just said it.
    if (caption == CaptionId::Label2 && !narrator_.Terse()) {
        narrator_.Say(widgets_.Label(CaptionId::Label1)->text().trimmed() + QStringLiteral(": ") +
                      value + QLatin1Char('.'));
    }
}

void TableViewWidgets::LayoutSlots() {
    widgets_.LayoutSlots();
    keys_.CardsMoved();
}

void TableViewWidgets::Repaint() { widgets_.ClientArea()->window()->repaint(); }

}  // namespace trivo
