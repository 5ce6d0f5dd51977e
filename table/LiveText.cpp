// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/LiveText.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QRegularExpression>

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

QString Joined(const QString& first, const QString& second) {
    if (first.isEmpty()) return second;
    if (second.isEmpty()) return first;
    return first + QLatin1Char(' ') + second;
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
    return kMsPerCharacter * static_cast<int>(text.size());
}

QStringList LiveText::Sentences(const QString& text) {
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    return text.split(end, Qt::SkipEmptyParts);
}

bool LiveText::BeingSaid() const {
    const qint64 now = Now();
    for (const Sentence& sentence : saying_) {
        if (sentence.news && sentence.endsAt > now) return true;
    }
    return false;
}

void LiveText::Announce(const QString& text) {
    // News still waiting for the activation is said together with the new.
    pendingSend_ = Waiting() ? Joined(pendingSend_, text) : text;
    text_ = pendingSend_;
    if (!ReaderListening()) return;
    if (window()->isActiveWindow()) {
        waiting_.stop();
        Send();
    } else {
        waiting_.start();
    }
}

void LiveText::Answer(const QString& text) {
    if (ReaderListening()) Say(QString(), text);
}

void LiveText::Repeat() {
    missed_.clear();
    saying_.clear();
    if (!text_.isEmpty() && ReaderListening()) Say(text_, QString());
}

void LiveText::CutOff() {
    // The sentences the reader had not finished are said again; those it had are heard.
    const qint64 now = Now();
    for (const Sentence& sentence : saying_) {
        if (sentence.news && sentence.endsAt > now && !sentence.again) missed_ << sentence.text;
    }
    saying_.clear();
}

void LiveText::SayMissed() {
    if (missed_.isEmpty() || away_ || !window()->isActiveWindow()) return;
    Say(QString(), QString());
}

void LiveText::Say(const QString& news, const QString& answer) {
    saying_.clear();
    qint64 at = Now() + kFocusSpeechMs;
    const auto note = [&](const QString& sentence, bool again) {
        at += SpeakingTimeMs(sentence) + kMsPerCharacter;
        saying_.push_back({sentence, at, true, again});
    };
    for (const QString& sentence : missed_) note(sentence, true);
    for (const QString& sentence : Sentences(news)) note(sentence, false);
    const QString newsPart = Joined(missed_.join(QLatin1Char(' ')), news);
    missed_.clear();
    SendText(Joined(newsPart, answer));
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
    if (type == QEvent::WindowDeactivate) {
        if (BeingSaid()) CutOff();
        // A modifier went down first (Alt+Tab) and cut nothing, or a key did: either way what
        // was missed waits for the window to come back.
        away_ = !missed_.isEmpty();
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
    const QString news = pendingSend_;
    pendingSend_.clear();
    Say(news, QString());
}

void LiveText::SendText(const QString& text) {
    if (!ReaderListening() || second_ == nullptr || text.isEmpty()) return;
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
