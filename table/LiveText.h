// SPDX-License-Identifier: GPL-3.0-or-later
// The table's spoken news: a notification that assistive technology listens to. Each
// announcement replaces its text and turns it showing again, which is what screen readers
// present without the focus moving (Orca says a notification when it starts showing; a name
// or text change of an object that has not the focus it passes over). While the table window
// is not the active one (a dialog just closed, its activation on the way back) the news waits
// for it, so the window's own announcement by the reader does not cut it off.
//
// Announcements go out on two notifications by turns: a reader that is behind passes over a
// showing event when a later one of the same object waits, so news that comes quickly after
// other news would be lost on a single object. Neither draws anything or takes input.
//
// A reader stops speaking at the next key and at a change of window, so news is kept until
// it has had the time to be heard: a key that reaches the table while its news is still being
// said (as far as a reading pace tells) has it said again once the key has been handled, before
// or with what the key brings; the news is also said again when the window comes back after
// the player left it mid-sentence. A sentence is said again once at most: a reader that speaks
// faster than the pace guessed would otherwise hear an ever longer backlog, and R is there.
// Answers to the reader's keys are said once.
#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace trivo {

class LiveText : public QWidget {
    Q_OBJECT
  public:
    explicit LiveText(QWidget* parent);

    // News of the game: kept as the latest news, said again if a key cuts it off.
    void Announce(const QString& text);
    // An answer to a question the player asked (the table, the status): said once, and the
    // latest news stays what it was.
    void Answer(const QString& text);
    // The latest news said again at once (the player asked for it).
    void Repeat();
    const QString& Text() const { return text_; }  // the latest news
    // What this notification presents: the announcement it last carried.
    const QString& Notice() const { return notice_; }
    // True while an announcement waits for the window's activation.
    bool Waiting() const { return waiting_.isActive(); }
    // True while the latest news is still being said, as far as a reading pace tells.
    bool BeingSaid() const;
    // News a key or the window's loss cut off, to be said again.
    QString Missed() const { return missed_.join(QLatin1Char(' ')); }
    // How long a reader takes to say `text` after the focus speech before it, in ms.
    static int SpeakingTimeMs(const QString& text);
    // Whether a screen reader listens; tests without one stand in for it.
    static bool ReaderListening();
    static void ActAsIfReaderListens(bool listens);

  signals:
    // A notification started showing with `text` (what the reader is told to say).
    void Sent(const QString& text);

  protected:
    void paintEvent(QPaintEvent*) override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    LiveText(QWidget* parent, bool second);
    void Send();
    void SendText(const QString& text);
    static QStringList Sentences(const QString& text);
    void CutOff();     // the news being said is stopped by a key or the window's loss
    void SayMissed();  // once the key has been handled: what it cut off, if nothing said it

    // A sentence sent, and when the reader will have said it.
    struct Sentence {
        QString text;
        qint64 endsAt;  // ms since the epoch
        bool news;      // said again when cut off
        bool again;     // already said again once
    };
    // Sends `news` after the missed sentences, then `answer`; notes when each will be said.
    void Say(const QString& news, const QString& answer);

    QString text_;
    QString pendingSend_;           // the news waiting for the activation
    QStringList missed_;            // sentences cut off, to be said again once
    bool away_ = false;             // the window lost the activation while news was being said
    std::vector<Sentence> saying_;  // sent and not yet said in full
    QString notice_;
    LiveText* second_ = nullptr;  // the other notification; null on the second itself
    bool secondNext_ = false;
    QTimer waiting_;  // how long the news waits for the activation at most
};

}  // namespace trivo
