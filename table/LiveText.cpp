// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/LiveText.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>

namespace trivo {

namespace {

// The activation comes back within a few event loop turns; a window manager that never hands
// it back must not keep the news.
constexpr int kActivationWaitMs = 400;

// A synthesizer's ordinary pace is about fifteen characters a second; before the news the
// reader says the object the focus reached ("OK push button").
constexpr int kMsPerCharacter = 65;
constexpr int kFocusSpeechMs = 900;

bool assumeReader = false;

qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }

bool ModifierOnly(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta ||
           key == Qt::Key_Alt || key == Qt::Key_AltGr || key == Qt::Key_Super_L ||
           key == Qt::Key_Super_R;
}

}  // namespace

LiveText::LiveText(QWidget* parent) : LiveText(parent, false) {
    second_ = new LiveText(parent, true);
}

LiveText::LiveText(QWidget* parent, bool second) : QWidget(parent) {
    setObjectName(second ? QStringLiteral("Announcements2") : QStringLiteral("Announcements"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // One pixel in the corner: screen readers skip objects that are not showing.
    setGeometry(0, 0, 1, 1);
    if (second) return;
    waiting_.setSingleShot(true);
    waiting_.setInterval(kActivationWaitMs);
    connect(&waiting_, &QTimer::timeout, this, &LiveText::Send);
    window()->installEventFilter(this);
    // The keys go to the focused control, not to the window: they are seen on their way.
    qApp->installEventFilter(this);
}

bool LiveText::ReaderListening() { return assumeReader || QAccessible::isActive(); }

void LiveText::ActAsIfReaderListens(bool listens) { assumeReader = listens; }

int LiveText::SpeakingTimeMs(const QString& text) {
    return kFocusSpeechMs + kMsPerCharacter * static_cast<int>(text.size());
}

bool LiveText::BeingSaid() const { return !text_.isEmpty() && Now() < saidUntil_; }

void LiveText::Announce(const QString& text) {
    // News that is still waiting, or that a key cut off, is said together with the new.
    QString whole = text;
    if (Waiting()) whole = pendingSend_ + QLatin1Char(' ') + whole;
    if (!missed_.isEmpty()) whole = missed_ + QLatin1Char(' ') + whole;
    missed_.clear();
    text_ = whole;
    pendingSend_ = whole;
    if (!ReaderListening()) return;
    if (window()->isActiveWindow()) {
        waiting_.stop();
        Send();
    } else {
        waiting_.start();
    }
}

void LiveText::Answer(const QString& text) {
    // What a key cut off comes first: the player had not heard it yet.
    QString whole = text;
    if (!missed_.isEmpty()) {
        whole = missed_ + QLatin1Char(' ') + text;
        saidUntil_ = Now() + SpeakingTimeMs(whole);
    }
    missed_.clear();
    if (ReaderListening()) SendText(whole);
}

void LiveText::Repeat() {
    missed_.clear();
    if (text_.isEmpty()) return;
    saidUntil_ = Now() + SpeakingTimeMs(text_);
    if (ReaderListening()) SendText(text_);
}

void LiveText::CutOff() {
    if (!BeingSaid()) return;
    missed_ = text_;
    saidUntil_ = 0;
}

void LiveText::SayMissed() {
    if (missed_.isEmpty() || away_ || !window()->isActiveWindow()) return;
    const QString text = missed_;
    missed_.clear();
    saidUntil_ = Now() + SpeakingTimeMs(text);
    if (ReaderListening()) SendText(text);
}

bool LiveText::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && !ModifierOnly(key->key()) && BeingSaid()) {
            CutOff();
            // After the key's own handling and the focus speech it brings.
            QTimer::singleShot(0, this, &LiveText::SayMissed);
        }
        return false;
    }
    if (watched != window()) return false;
    if (type == QEvent::WindowDeactivate && BeingSaid()) {
        CutOff();
        away_ = true;
    } else if (type == QEvent::WindowDeactivate && !missed_.isEmpty()) {
        away_ = true;  // a modifier went down first (Alt+Tab), then the window went
    }
    if (type == QEvent::WindowActivate) {
        if (waiting_.isActive()) {
            waiting_.stop();
            // After the reader has heard of the activation and the focus that comes with it.
            QTimer::singleShot(0, this, &LiveText::Send);
        }
        if (away_) {
            away_ = false;
            QTimer::singleShot(0, this, &LiveText::SayMissed);
        }
    }
    return false;
}

void LiveText::Send() {
    saidUntil_ = Now() + SpeakingTimeMs(pendingSend_);
    SendText(pendingSend_);
}

void LiveText::SendText(const QString& text) {
    if (!ReaderListening() || second_ == nullptr) return;
    LiveText* target = secondNext_ ? second_ : this;
    secondNext_ = !secondNext_;
    target->notice_ = text;
    QAccessibleEvent nameChanged(target, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    // Hidden and shown again: the notification starts showing with the new text.
    QAccessibleEvent hidden(target, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(target, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit Sent(text);
}

}  // namespace trivo
