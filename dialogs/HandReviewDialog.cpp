// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/HandReviewDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <span>

#include "engine/CardNames.h"

namespace trivo {

namespace {

// Shows a hand play by play with the expert's judgement, worked out on a separate thread so the
// window can go on handling events. ShowHands takes the hands and chooses the last one; Choose
// fills the rows from a kept review or has Start run a worker. The worker reads its own copy of
// the hand, checks the shared stop flag, and posts progress and result back to the dialog's
// thread, where Finished keeps the review and Fill writes it out. Start waits for the previous
// worker before making a new one, so two never run at once.
std::vector<int> Cards(std::uint64_t mask) {
    std::vector<int> cards;
    for (int code = 1; code <= kCardCount; ++code) {
        // Card code n is bit n, so bit 0 stands for no card. A mask of 18 (bits 1 and 4) gives the
        // codes 1 and 4, in rising order.
        if (mask >> code & 1) cards.push_back(code);
    }
    return cards;
}

QString PlayWords(const RecordedPlay& play, int deckStyle, int language) {
    const std::vector<int> taken = Cards(play.Taken);
    QString text = QString::fromStdString(PlayText(
        play.Side, play.Card, std::span<const int>(taken), play.Sweep, deckStyle, language));
    // The row puts its own stops between its parts.
    while (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

}  // namespace

HandReviewDialog::HandReviewDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HandReview"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* handLabel = new QLabel(this);
    handLabel->setObjectName(QStringLiteral("HandLabel"));
    hand_ = new QComboBox(this);
    hand_->setObjectName(QStringLiteral("HandChoice"));
    handLabel->setBuddy(hand_);
    top->addWidget(handLabel);
    top->addWidget(hand_, 1);
    layout->addLayout(top);
    rows_ = new QListWidget(this);
    rows_->setObjectName(QStringLiteral("ReviewRows"));
    rows_->setWordWrap(true);
    layout->addWidget(rows_, 1);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("ReviewSummary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    summary_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(summary_);
    auto* bottom = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ReviewProgress"));
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("CloseButton"));
    close_->setDefault(true);
    bottom->addWidget(progress_, 1);
    bottom->addWidget(cancel_);
    bottom->addWidget(close_);
    layout->addLayout(bottom);
    // activated comes only from the user's choice, not from setCurrentIndex, which is why
    // ShowHands calls Choose itself.
    connect(hand_, &QComboBox::activated, this, &HandReviewDialog::Choose);
    connect(cancel_, &QPushButton::clicked, this, &HandReviewDialog::Cancel);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    // Closed while it works, the review stops; its thread is waited for as the window goes.
    connect(this, &QDialog::finished, this, &HandReviewDialog::Cancel);
    handLabel->setText(QStringLiteral("&Hand:"));
}

// The worker uses this object, so it must have ended before the members go. Waiting cannot
// deadlock: the worker's calls to this thread are queued and it never waits for them.
HandReviewDialog::~HandReviewDialog() {
    stop_ = true;
    if (worker_) worker_->wait();
}

// Language 1 is Italian, any other value English. The texts are read as UTF-8 because the Italian
// ones hold accented letters.
QString HandReviewDialog::Text(const char* english, const char* italian) const {
    return QString::fromUtf8(language_ == 1 ? italian : english);
}

// Compares the new hands with the old before replacing them. Reviews are kept by index, so they
// survive only while an index still means the same hand: going from two hands to three with the
// same first Start keeps reviews 0 and 1.
void HandReviewDialog::ShowHands(const std::vector<HandReplay>& hands, int language,
                                 int deckStyle) {
    // A new match's hands replace those of the last: the reviews kept are of hands the same.
    if (hands.empty() || hands_.empty() || !(hands.front().Start == hands_.front().Start) ||
        hands.size() < hands_.size()) {
        reviews_.clear();
    }
    hands_ = hands;
    // Kept reviews hold plays, not sentences. Fill words them anew each time, so a change of
    // language or deck style needs no new review.
    language_ = language;
    deckStyle_ = deckStyle;
    setWindowTitle(Text("Review of the hand", "Revisione della mano"));
    findChild<QLabel*>(QStringLiteral("HandLabel"))->setText(Text("&Hand:", "&Mano:"));
    cancel_->setText(Text("&Cancel", "&Annulla"));
    close_->setText(Text("C&lose", "&Chiudi"));
    hand_->clear();
    for (const HandReplay& record : hands_) {
        hand_->addItem(Text("Hand %1", "Mano %1").arg(record.HandNumber));
    }
    rows_->clear();
    if (hands_.empty()) {
        summary_->setText(Text("No hand of this match has been played to its score yet.",
                               "Nessuna mano di questa partita è ancora arrivata al punteggio."));
        progress_->setValue(0);
        cancel_->setEnabled(false);
        return;
    }
    const int last = static_cast<int>(hands_.size()) - 1;
    hand_->setCurrentIndex(last);
    Choose(last);
}

void HandReviewDialog::Choose(int index) {
    // The index may be out of range, for instance -1 for no choice; nothing happens then.
    if (index < 0 || index >= static_cast<int>(hands_.size())) return;
    if (reviews_.count(index)) {
        Fill(index);
    } else {
        Start(index);
    }
}

// The order matters: ask the old worker to stop, wait for it, and only then clear the flag.
// Cleared sooner, the flag could be missed and the old review would run to its end while this
// thread waits.
void HandReviewDialog::Start(int index) {
    stop_ = true;
    if (worker_) {
        worker_->wait();
        worker_ = nullptr;
    }
    stop_ = false;
    // Marks this run. A result the previous worker had already queued still arrives later, and
    // Finished knows it by its older number.
    const int generation = ++generation_;
    rows_->clear();
    summary_->setText(Text("Reviewing the hand...", "Revisione della mano in corso..."));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    cancel_->setEnabled(true);
    // A copy for the worker, so that ShowHands can replace hands_ without touching what the thread
    // reads.
    const HandReplay record = hands_[static_cast<std::size_t>(index)];
    QThread* worker = QThread::create([this, record, generation, index] {
        const HandReview review = ReviewHand(record, SidePlayer, {}, [this](int done, int total) {
            QMetaObject::invokeMethod(
                this,
                [this, done, total] {
                    progress_->setRange(0, total);
                    progress_->setValue(done);
                },
                Qt::QueuedConnection);
            // False asks the review to stop, so a cancel takes effect at the next progress report
            // and not at once.
            return !stop_.load();
        });
        QMetaObject::invokeMethod(
            this, [this, generation, index, review] { Finished(generation, index, review); },
            Qt::QueuedConnection);
    });
    worker_ = worker;
    // The thread object deletes itself once it has finished. The result is queued before that, so
    // Finished can still use the pointer and clear it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::LowPriority);
}

// Only raises the flag. The text and the button change when the worker's result arrives in
// Finished, and Start lowers the flag for the next review.
void HandReviewDialog::Cancel() { stop_ = true; }

void HandReviewDialog::Finished(int generation, int index, const HandReview& review) {
    // A result from a worker that Start has replaced is dropped before worker_ is touched, which
    // by now may point to the new thread.
    if (generation != generation_) return;
    if (worker_) {
        worker_->wait();
        worker_ = nullptr;
    }
    cancel_->setEnabled(false);
    // A cancelled review is not kept, so choosing the hand again starts it afresh.
    if (review.Cancelled) {
        summary_->setText(Text("Review cancelled. Choose the hand again to review it.",
                               "Revisione annullata. Scegli di nuovo la mano per rivederla."));
        return;
    }
    reviews_[index] = review;
    Fill(index);
}

void HandReviewDialog::Fill(int index) {
    // The review must already be in reviews_, as at() throws for a missing index; Finished stores
    // it before calling here.
    const HandReview& review = reviews_.at(index);
    rows_->clear();
    rows_->setCurrentRow(-1);
    int number = 0;
    for (const ReviewedPlay& row : review.Plays) {
        QString line = QString::number(++number) + QStringLiteral(". ") +
                       PlayWords(row.Made, deckStyle_, language_);
        // Weighed plays are compared with the expert's. A loss of 0 or less counts as the expert's
        // own play; a loss of 0.004 still names the preferred play, though it is printed as 0.00.
        if (row.Weighed) {
            const bool best = row.Loss <= 0.0;
            line += QStringLiteral(". ");
            if (best) {
                line += Text("The expert's play too", "Anche l'esperto l'avrebbe giocata");
            } else {
                QString preferred = PlayWords(row.Preferred, deckStyle_, language_);
                // Inside the sentence: "prefers: you lay ...".
                if (!preferred.isEmpty()) preferred[0] = preferred[0].toLower();
                line += Text("The expert prefers: %1; points lost %2",
                             "L'esperto preferisce: %1; punti persi %2")
                            .arg(preferred)
                            .arg(row.Loss, 0, 'f', 2);
            }
            if (row.Mark != ReviewMark::None) {
                line += QStringLiteral(" ") + QString::fromLatin1(MarkText(row.Mark));
            }
        } else if (row.Made.Side == review.Side) {
            line += Text(". The only play", ". L'unica giocata");
        }
        auto* item = new QListWidgetItem(line, rows_);
        item->setData(Qt::AccessibleTextRole, line);
    }
    std::vector<HandReview> reviewed;
    for (const auto& [hand, r] : reviews_) reviewed.push_back(r);
    int marks[4] = {};
    for (const ReviewedPlay& row : review.Plays) ++marks[static_cast<int>(row.Mark)];
    // Each arg() fills the lowest number left, so the calls must follow %1 to %10 in order, and
    // both languages must give each number the same meaning.
    const QString summary =
        Text(
            "Points lost in this hand: %1 (?! %2, ? %3, ?? %4). Accuracy in this match: %5% "
            "(hands reviewed: %6). Luck: points of this deal, you %7, the computer %8; with "
            "the expert in both seats, you %9, the computer %10.",
            "Punti persi in questa mano: %1 (?! %2, ? %3, ?? %4). Precisione nella partita: %5% "
            "(mani riviste: %6). Fortuna: punti di questa mano, tu %7, il computer %8; con "
            "l'esperto ai due posti, tu %9, il computer %10.")
            .arg(review.TotalLoss, 0, 'f', 2)
            .arg(marks[1])
            .arg(marks[2])
            .arg(marks[3])
            .arg(Accuracy(reviewed), 0, 'f', 1)
            .arg(reviewed.size())
            .arg(review.Points[SidePlayer])
            .arg(review.Points[SideComputer])
            .arg(review.ExpertPoints[SidePlayer])
            .arg(review.ExpertPoints[SideComputer]);
    summary_->setText(summary);
    summary_->setAccessibleName(summary);
    progress_->setRange(0, 1);
    progress_->setValue(1);
    // The list takes the focus first and then its first row, so a screen reader hears the row
    // (a row made current before the list has the focus is announced only as "list").
    rows_->setFocus(Qt::OtherFocusReason);
    // Runs once control is back in the event loop, after the focus has moved. The row is set only
    // if none is current, so a row chosen in the meantime stays.
    QTimer::singleShot(0, rows_, [this] {
        if (rows_->count() > 0 && rows_->currentRow() < 0) rows_->setCurrentRow(0);
    });
    emit ReviewShown();
}

}  // namespace trivo
