// SPDX-License-Identifier: GPL-3.0-or-later
// The player's keys on the table window, beside the mouse and through the same handlers:
// 1, 2, 3 select the first, second, third card in hand from the left (a click), Left and Right
// and Tab move the selection along the cards in hand, Space steps the card to its next capture
// (a right click), Return or Enter plays it (the double click), H selects the expert's hint
// (PlayerHint.h). Each key comes out as the signal of the mouse action it stands for, which
// the window connects to its handlers. The focus on the hand is the selection: the card the focus
// reaches by a key is selected. A key the mouse could not use at that moment does nothing.
//
// It also keeps the keyboard focus where play goes on: on the selected card, else the leftmost
// card in hand during the player's turn, on the OK or the score button while one shows (the
// default button, so Return presses it). A dashed mark outside the focused hand card shows the
// focus once the keyboard is in use on the table; a mouse press there hides it again, so the
// mouse play looks as it always did. Keys and clicks in a dialog leave it as it was.
#pragma once

#include <QObject>
#include <vector>

class QFocusEvent;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace trivo {

class TableWidgets;

class KeyboardPlay : public QObject {
    Q_OBJECT
  public:
    // The keys of the table whose controls are `widgets`; the focus mark lies on its client
    // area.
    explicit KeyboardPlay(TableWidgets& widgets, QObject* parent = nullptr);

    // A key that reached the table window; true when it was one of the play keys.
    bool HandleKey(QKeyEvent* event);
    // After each handler: the focus goes to where play goes on.
    void SettleFocus();
    // Tab (forward) or Shift+Tab from a hand card or a button of the table: along the cards in
    // hand left to right, then the button showing. False when the focus is elsewhere.
    bool MoveFocus(bool forward);
    // The OK or score button shown or hidden: it becomes (or stops being) the default
    // button, and takes the focus when shown.
    void ButtonShown(QPushButton* button, bool shown);
    // The blue frame of hand card k shown or hidden; the focus follows the selection.
    void SelectionShown(int k, bool shown);
    // The hand cards moved (a new layout).
    void CardsMoved() { UpdateMark(); }

    // Plays hand card k as a double click would, when it takes input now (an assistive
    // technology's press).
    void PlayFromOutside(int k);
    // The hand cards tell their keys until the first card that had the focus loses it.
    bool KeyHintDue() const { return !keyHintHeard_; }

  signals:
    // The player's hand card k as the mouse would take it: clicked (selected), right-clicked
    // (stepped to its next capture), double-clicked (played).
    void CardClicked(int k);
    void CardRightClicked(int k);
    void CardDoubleClicked(int k);
    // H: the expert's play for the player is wanted.
    void HintWanted();
    // A play key that changed nothing: a digit or an arrow past the cards in hand (noCard),
    // a digit for the card already chosen; the player hears a word for it.
    void NothingChanged(bool noCard);
    // A digit selected the card that already had the focus: the focus does not move, so a
    // screen reader would say nothing of it.
    void SelectedWhereFocused(int k);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* Card(int k) const;
    bool Playable(int k) const;  // the card takes input now, as it would take the mouse
    int SelectedCard() const;    // 0 when nothing is selected
    int FocusedCard() const;     // 0 when the focus is not on a hand card
    int LeftmostPlayable() const;
    std::vector<int> PlayableLeftToRight() const;  // the hand slots as the cards lie
    int PlayableAt(int place) const;               // place 1 is the leftmost; 0 for none
    int CardInHand() const;  // the card the keys act on: the focused one, else the selected
    void PlayCard(int k);
    void MoveSelection(int step);  // -1 to the left, +1 to the right on screen
    void FocusArrived(QObject* target, const QFocusEvent* event);
    void PressDefaultButton();
    void UpdateMark();
    bool OnTable(QObject* watched) const;  // input there turns the focus mark on or off
    // A dialog or the help window of the table closed: the table window takes the activation
    // back, so its keys and shortcuts work again also where no window manager hands it back.
    void ReturnActivation(QObject* hidden);

    QWidget* Window() const;  // the table window the controls lie in

    TableWidgets& widgets_;
    QWidget* mark_;
    bool keyboardCues_ = false;
    bool keyHintHeard_ = false;
};

}  // namespace trivo
