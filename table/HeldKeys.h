// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the player holds down, and a short wait for them to come up before the game flow
// opens its next dialog.
//
// Why: a dialog's key (Return, Escape) answers it on the press; the flow then opens the next
// dialog (the next dealer, the end-of-match question) while the key is still down. A screen
// reader that gets the key's release in the moment no window of ours is active takes the
// window active then as already presented, and says nothing of it: the new dialog goes
// unspoken. Opened once the key is up, the dialog's activation comes after the release.
#pragma once

#include <QList>
#include <QObject>
#include <chrono>

class QEventLoop;

namespace trivo {

class HeldKeys final : public QObject {
  public:
    // Longer than a key is held in typing, short enough not to be felt when a release is
    // lost (to another program, say).
    static constexpr std::chrono::milliseconds kLongestWait{500};

    HeldKeys();  // watches the application's keys from now on

    bool AnyDown() const { return !down_.isEmpty(); }
    // Returns once no key is down, at the latest after `limit`, and then counts every key as
    // up. Meanwhile other input is held back, so the flow that waits here is not entered
    // again by a click or a menu key.
    void WaitUntilUp(std::chrono::milliseconds limit = kLongestWait);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<int> down_;
    QEventLoop* waiting_ = nullptr;
};

}  // namespace trivo
