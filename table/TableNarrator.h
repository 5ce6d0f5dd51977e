// SPDX-License-Identifier: GPL-3.0-or-later
// What the table says to a screen reader. Every card picture is named by the card it shows
// and where it lies, a hand card also by what it would take now; the plays, the deals, the
// last-take panel and the prompts are announced on the window's live text. What one handler
// brings about is said at its end, in one announcement, and before any dialog opens.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "engine/CardNames.h"
#include "engine/GameContext.h"

class QWidget;

namespace trivo {

class LiveText;
class TableWidgets;

class TableNarrator final : public PlayObserver {
  public:
    // The cards are found among `widgets`, their places and pictures named as
    // TableAccessibility.h keeps them.
    TableNarrator(TableWidgets& widgets, const MatchState& state, LiveText& live)
        : widgets_(widgets), state_(state), live_(live) {}

    // The accessible name of a card picture, in the current language.
    QString SpokenName(const QWidget* card) const;
    // The player's hand slots that hold a card, as they lie from the left (the keys' order).
    std::vector<int> HandLeftToRight() const;
    // The player's cards may have changed what they take: tells assistive technology.
    void HandChanged();

    // The player's card k stepped to another capture: says what it takes now. (Orca 43 does
    // not say a name change of the focused object that Qt sends, so the name alone is not enough.)
    void ChoiceStepped(int k);

    // Queues a text for the next announcement.
    void Say(const QString& text);
    void Say(const std::string& text) { Say(QString::fromStdString(text)); }
    // Announces everything queued since the last announcement, as one text.
    void Flush();
    const LiveText& Live() const { return live_; }
    // An answer to one of the reader's keys, said once (LiveText::Answer).
    void Answer(const QString& text);
    // The latest news said again.
    void Repeat();
    // Terse: no keys tutorial on the hand cards, no last-take line, no "select a card" prompt.
    bool Terse() const { return terse_; }
    void SetTerse(bool terse) { terse_ = terse; }
    // A person plays the other side (a network match): their plays are said with this name
    // rather than as the computer's. Empty again for the computer.
    void SetOtherName(const QString& name) { otherName_ = name.toStdString(); }

    void OnTableDealt(const MatchState& state) override;
    void OnCardsDealt(const MatchState& state) override;
    void OnCapture(const MatchState& state, int side, int card, const CaptureOption& option,
                   bool sweep) override;
    void OnDiscard(const MatchState& state, int side, int card) override;

  private:
    QString TakesNow(int k) const;  // what the player's hand card k takes with its current choice

    TableWidgets& widgets_;
    const MatchState& state_;
    LiveText& live_;
    QStringList pending_;
    bool terse_ = false;
    std::string otherName_;
};

}  // namespace trivo
