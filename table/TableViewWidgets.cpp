#include "table/TableViewWidgets.h"

#include <QLabel>
#include <QPushButton>

#include "engine/Type_Var.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/TForm1.h"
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
    if (CardSlot* target = form_.Slot(slot)) target->SetPicture(form_.Pictures().CardPicture(code));
}

void TableViewWidgets::SetShown(ViewElement element, bool shown) {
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
    if (CardSlot* target = form_.Slot(HandSlot(SidePlayer, slot))) target->setEnabled(enabled);
}

void TableViewWidgets::SetCaption(CaptionId caption, std::string_view text) {
    const QString value = FromUtf8(text);
    if (caption == CaptionId::BConta_Punti) {
        form_.ScoreButton()->setText(value);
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
}

void TableViewWidgets::LayoutSlots() { form_.LayoutSlots(); }

void TableViewWidgets::Repaint() { form_.repaint(); }

}  // namespace trivo
