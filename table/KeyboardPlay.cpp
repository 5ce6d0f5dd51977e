// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/KeyboardPlay.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "engine/PlayerInput.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/TableWidgets.h"

namespace trivo {

namespace {

// The focus mark lies outside the blue selection frame (4 pixels around the card) with a
// pixel of air between them, so neither covers the card's picture nor the other.
constexpr int kMarkDistance = 7;
constexpr int kMarkWidth = 2;

// Dashes of black and white, seen on any background colour the player may choose.
class FocusMark final : public QWidget {
  public:
    explicit FocusMark(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("FocusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRectF ring = QRectF(rect()).adjusted(kMarkWidth / 2.0, kMarkWidth / 2.0,
                                                    -kMarkWidth / 2.0, -kMarkWidth / 2.0);
        QPen pen(Qt::white, kMarkWidth);
        painter.setPen(pen);
        painter.drawRect(ring);
        pen.setColor(Qt::black);
        pen.setDashPattern({2.0, 2.0});
        painter.setPen(pen);
        painter.drawRect(ring);
    }
};

// 1, 2, 3: the first, second, third card in hand from the left; 0 for any other key.
int DigitPlace(int key) {
    if (key >= Qt::Key_1 && key <= Qt::Key_3) return key - Qt::Key_1 + 1;
    return 0;
}

bool TabReason(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

}  // namespace

KeyboardPlay::KeyboardPlay(TableWidgets& widgets, QObject* parent)
    : QObject(parent), widgets_(widgets) {
    mark_ = new FocusMark(widgets.ClientArea());
    // Key and mouse presses on the table and its menus decide whether the focus mark shows, the
    // focus and the dialogs closing anywhere where the focus goes; the table's own keys are
    // handled by the window (HandleKey).
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateMark(); });
}

QWidget* KeyboardPlay::Window() const { return widgets_.ClientArea()->window(); }

QWidget* KeyboardPlay::Card(int k) const { return widgets_.Slot(HandSlot(SidePlayer, k)); }

bool KeyboardPlay::Playable(int k) const {
    if (k < 1 || k > kHandSlots) return false;
    QWidget* card = Card(k);
    return card != nullptr && card->isEnabled() && !card->isHidden();
}

int KeyboardPlay::SelectedCard() const {
    for (int k = 1; k <= kHandSlots; ++k) {
        HighlightFrame* frame = widgets_.Mark(HandMark(k));
        if (frame != nullptr && !frame->isHidden() && Playable(k)) return k;
    }
    return 0;
}

int KeyboardPlay::FocusedCard() const {
    QWidget* focus = QApplication::focusWidget();
    for (int k = 1; k <= kHandSlots; ++k) {
        if (focus != nullptr && focus == Card(k)) return k;
    }
    return 0;
}

int KeyboardPlay::LeftmostPlayable() const { return PlayableAt(1); }

// The hand closes up to the right as cards are played, so the slots' order on the screen is
// read from their places, not from their numbers.
std::vector<int> KeyboardPlay::PlayableLeftToRight() const {
    std::vector<int> order;
    for (int k = 1; k <= kHandSlots; ++k) {
        if (Playable(k)) order.push_back(k);
    }
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return Card(a)->x() < Card(b)->x(); });
    return order;
}

int KeyboardPlay::PlayableAt(int place) const {
    const std::vector<int> order = PlayableLeftToRight();
    return place >= 1 && place <= static_cast<int>(order.size()) ? order[place - 1] : 0;
}

bool KeyboardPlay::HandleKey(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const int key = event->key();
    if (const int place = DigitPlace(key)) {
        const int k = PlayableAt(place);
        const bool focusStays = k != 0 && k == FocusedCard();
        const bool already = focusStays && k == SelectedCard();
        if (k != 0) emit CardClicked(k);
        // The reader says nothing when the focus stays where it is.
        if (k == 0 || already)
            emit NothingChanged(k == 0);
        else if (focusStays)
            emit SelectedWhereFocused(k);
        return true;
    }
    switch (key) {
        case Qt::Key_Left:
            MoveSelection(-1);
            return true;
        case Qt::Key_Right:
            MoveSelection(+1);
            return true;
        case Qt::Key_Space:
            // As a Ctrl-click: a card not yet selected is selected and stepped at once.
            if (const int k = CardInHand()) {
                if (k != SelectedCard()) emit CardClicked(k);
                emit CardRightClicked(k);
            }
            return true;
        case Qt::Key_H:
            emit HintWanted();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (const int k = CardInHand()) {
                PlayCard(k);
            } else {
                PressDefaultButton();
            }
            return true;
        default:
            return false;
    }
}

// Return that reached the window itself (the focus was nowhere on it) presses the button
// showing, as it would in a dialog.
void KeyboardPlay::PressDefaultButton() {
    for (QPushButton* button : {widgets_.OkButton(), widgets_.ScoreButton()}) {
        if (!button->isHidden() && button->isEnabled()) {
            button->click();
            return;
        }
    }
}

int KeyboardPlay::CardInHand() const {
    const int focused = FocusedCard();
    if (Playable(focused)) return focused;
    return SelectedCard();
}

void KeyboardPlay::PlayCard(int k) {
    // As a double click, whose first click selects the card.
    if (k != SelectedCard()) emit CardClicked(k);
    emit CardDoubleClicked(k);
}

bool KeyboardPlay::MoveFocus(bool forward) {
    std::vector<QWidget*> stops;
    for (int k : PlayableLeftToRight()) stops.push_back(Card(k));
    for (QPushButton* button : {widgets_.OkButton(), widgets_.ScoreButton()}) {
        if (!button->isHidden() && button->isEnabled()) stops.push_back(button);
    }
    const auto at = std::find(stops.begin(), stops.end(), QApplication::focusWidget());
    if (at == stops.end()) return false;
    const int count = static_cast<int>(stops.size());
    const int here = static_cast<int>(at - stops.begin());
    const int next = (here + (forward ? 1 : count - 1)) % count;
    stops[static_cast<std::size_t>(next)]->setFocus(forward ? Qt::TabFocusReason
                                                            : Qt::BacktabFocusReason);
    return true;
}

void KeyboardPlay::PlayFromOutside(int k) {
    if (Playable(k)) PlayCard(k);
}

void KeyboardPlay::MoveSelection(int step) {
    const int current = CardInHand();
    if (current == 0) {
        if (const int k = LeftmostPlayable()) emit CardClicked(k);
        return;
    }
    if (current != SelectedCard()) {
        // The first arrow selects the card the focus is on.
        emit CardClicked(current);
        return;
    }
    const std::vector<int> order = PlayableLeftToRight();
    const int at = static_cast<int>(std::find(order.begin(), order.end(), current) - order.begin());
    const int next = at + step;
    if (next >= 0 && next < static_cast<int>(order.size())) {
        emit CardClicked(order[static_cast<std::size_t>(next)]);
    } else {
        emit NothingChanged(true);
    }
}

void KeyboardPlay::SettleFocus() {
    for (QPushButton* button : {widgets_.OkButton(), widgets_.ScoreButton()}) {
        if (!button->isHidden()) {
            ButtonShown(button, true);
            return;
        }
    }
    if (Playable(FocusedCard()) && SelectedCard() == 0) return;
    const int k = SelectedCard() != 0 ? SelectedCard() : LeftmostPlayable();
    if (k != 0) Card(k)->setFocus(Qt::OtherFocusReason);
}

void KeyboardPlay::ButtonShown(QPushButton* button, bool shown) {
    button->setDefault(shown);
    if (shown) button->setFocus(Qt::OtherFocusReason);
}

void KeyboardPlay::SelectionShown(int k, bool shown) {
    if (shown && Playable(k)) Card(k)->setFocus(Qt::OtherFocusReason);
}

bool KeyboardPlay::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Hide) ReturnActivation(watched);
    // The mark follows the card or button it frames when that goes or is disabled without the
    // focus moving (the other player's turn in a network match leaves nothing to focus).
    const bool changed =
        type == QEvent::Hide || type == QEvent::Show || type == QEvent::EnabledChange;
    if (changed && watched != mark_ && mark_->isVisible()) UpdateMark();
    if (type == QEvent::FocusIn) FocusArrived(watched, static_cast<QFocusEvent*>(event));
    if (type == QEvent::FocusOut && !keyHintHeard_) {
        for (int k = 1; k <= kHandSlots; ++k) keyHintHeard_ |= watched == Card(k);
    }
    // A key that a shortcut takes (Ctrl+N, F10) comes as a shortcut override alone.
    const bool key = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (key && !keyboardCues_ && OnTable(watched)) {
        keyboardCues_ = true;
        UpdateMark();
    } else if (press && keyboardCues_ && OnTable(watched)) {
        keyboardCues_ = false;
        UpdateMark();
    }
    return QObject::eventFilter(watched, event);
}

// The table window and the menus that open from it decide how the table is used. A dialog
// does not: answered from the keyboard or with the mouse, it leaves the table looking as it
// did before it opened.
bool KeyboardPlay::OnTable(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    QWidget* window = widget->window();
    while (window->windowType() == Qt::Popup && window->parentWidget() != nullptr) {
        window = window->parentWidget()->window();
    }
    return window == Window();
}

// Tab and Shift+Tab select the card they reach, as a click on it: the focus on the hand is the
// selection. The focus the program itself moves selects nothing.
void KeyboardPlay::FocusArrived(QObject* target, const QFocusEvent* event) {
    if (!TabReason(event->reason())) return;
    for (int k = 1; k <= kHandSlots; ++k) {
        if (target == Card(k) && Playable(k) && k != SelectedCard()) {
            emit CardClicked(k);
            return;
        }
    }
}

void KeyboardPlay::ReturnActivation(QObject* hidden) {
    auto* window = qobject_cast<QWidget*>(hidden);
    QWidget* table = Window();
    if (window == nullptr || !window->isWindow() || window == table) return;
    const Qt::WindowType kind = window->windowType();
    if (kind != Qt::Dialog && kind != Qt::Window) return;  // menus and tips keep the activation
    QWidget* owner = window->parentWidget();
    if (owner == nullptr || owner->window() != table || !table->isVisible()) return;
    // Once the flow that closed the dialog has run on: when it opened the next dialog at once
    // (the hand score, then a notice or the end-of-match question), that one keeps the
    // activation, and the reader is not sent back to the table before it hears the new dialog.
    QTimer::singleShot(0, table, [table] {
        if (QApplication::activeModalWidget() == nullptr && table->isVisible()) {
            table->activateWindow();
        }
    });
}

void KeyboardPlay::UpdateMark() {
    // Around the focused hand card, or the OK or score button: the style draws no focus of
    // its own there.
    QWidget* target = Playable(FocusedCard()) ? Card(FocusedCard()) : nullptr;
    for (QPushButton* button : {widgets_.OkButton(), widgets_.ScoreButton()}) {
        if (QApplication::focusWidget() == button && !button->isHidden()) target = button;
    }
    const bool shown = keyboardCues_ && target != nullptr && Window()->isActiveWindow();
    if (shown) {
        const QRect around = target->geometry();
        mark_->setGeometry(
            around.adjusted(-kMarkDistance, -kMarkDistance, kMarkDistance, kMarkDistance));
        mark_->raise();
    }
    mark_->setVisible(shown);
}

}  // namespace trivo
