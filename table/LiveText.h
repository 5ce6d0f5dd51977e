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
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

namespace trivo {

class LiveText : public QWidget {
    Q_OBJECT
  public:
    explicit LiveText(QWidget* parent);

    void Announce(const QString& text);
    const QString& Text() const { return text_; }  // the latest announcement
    // What this notification presents: the announcement it last carried.
    const QString& Notice() const { return notice_; }
    // True while an announcement waits for the window's activation.
    bool Waiting() const { return waiting_.isActive(); }

  protected:
    void paintEvent(QPaintEvent*) override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    LiveText(QWidget* parent, bool second);
    void Send();

    QString text_;
    QString notice_;
    LiveText* second_ = nullptr;  // the other notification; null on the second itself
    bool secondNext_ = false;
    QTimer waiting_;  // how long the news waits for the activation at most
};

}  // namespace trivo
