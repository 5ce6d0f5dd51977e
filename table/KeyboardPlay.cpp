#include "table/KeyboardPlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include "engine/PlayerInput.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/PlayerHint.h"
#include "table/TForm1.h"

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

int DigitSlot(int key) {
    if (key >= Qt::Key_1 && key <= Qt::Key_3) return key - Qt::Key_1 + 1;
    return 0;
}

}  // namespace

KeyboardPlay::KeyboardPlay(TForm1& form) : QObject(&form), form_(form) {
    mark_ = new FocusMark(form.ClientArea());
    // Key presses and mouse presses anywhere in the program decide whether the focus mark
    // shows; the table's own keys are handled by the window (HandleKey).
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateMark(); });
}

QWidget* KeyboardPlay::Card(int k) const { return form_.Slot(HandSlot(SidePlayer, k)); }

bool KeyboardPlay::Playable(int k) const {
    if (k < 1 || k > kHandSlots) return false;
    QWidget* card = Card(k);
    return card != nullptr && card->isEnabled() && !card->isHidden();
}

int KeyboardPlay::SelectedCard() const {
    for (int k = 1; k <= kHandSlots; ++k) {
        HighlightFrame* frame = form_.Mark(HandMark(k));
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

int KeyboardPlay::LeftmostPlayable() const {
    for (int k = kHandSlots; k >= 1; --k) {
        if (Playable(k)) return k;
    }
    return 0;
}

bool KeyboardPlay::HandleKey(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const int key = event->key();
    if (const int k = DigitSlot(key)) {
        if (Playable(k)) form_.Image19Click(k);
        return true;
    }
    switch (key) {
        case Qt::Key_Left:
            MoveSelection(+1);
            return true;
        case Qt::Key_Right:
            MoveSelection(-1);
            return true;
        case Qt::Key_Space:
            if (const int k = SelectedCard()) form_.Image19MouseUp(k, true, false);
            return true;
        case Qt::Key_H:
            ShowPlayerHint(form_);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (const int k = SelectedCard()) {
                form_.Image19DblClick(k);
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
    for (QPushButton* button : {form_.OkButton(), form_.ScoreButton()}) {
        if (!button->isHidden() && button->isEnabled()) {
            button->click();
            return;
        }
    }
}

void KeyboardPlay::MoveSelection(int step) {
    const int selected = SelectedCard();
    if (selected == 0) {
        // The first arrow selects the card the focus is on.
        const int focused = FocusedCard();
        const int target = Playable(focused) ? focused : LeftmostPlayable();
        if (target != 0) form_.Image19Click(target);
        return;
    }
    if (Playable(selected + step)) form_.Image19Click(selected + step);
}

void KeyboardPlay::SettleFocus() {
    for (QPushButton* button : {form_.OkButton(), form_.ScoreButton()}) {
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
    if (type == QEvent::KeyPress && !keyboardCues_) {
        keyboardCues_ = true;
        UpdateMark();
    } else if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
               keyboardCues_) {
        keyboardCues_ = false;
        UpdateMark();
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardPlay::ReturnActivation(QObject* hidden) {
    auto* window = qobject_cast<QWidget*>(hidden);
    if (window == nullptr || !window->isWindow() || window == &form_) return;
    const Qt::WindowType kind = window->windowType();
    if (kind != Qt::Dialog && kind != Qt::Window) return;  // menus and tips keep the activation
    QWidget* owner = window->parentWidget();
    if (owner == nullptr || owner->window() != &form_ || !form_.isVisible()) return;
    form_.activateWindow();
}

void KeyboardPlay::UpdateMark() {
    const int k = FocusedCard();
    const bool shown = keyboardCues_ && Playable(k) && form_.isActiveWindow();
    if (shown) {
        const QRect card = Card(k)->geometry();
        mark_->setGeometry(
            card.adjusted(-kMarkDistance, -kMarkDistance, kMarkDistance, kMarkDistance));
        mark_->raise();
    }
    mark_->setVisible(shown);
}

}  // namespace trivo
