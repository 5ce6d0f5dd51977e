// SPDX-License-Identifier: GPL-3.0-or-later
// The review window: the hands of the current match, one chosen at a time, each play of it
// one row of a list (read row by row by a screen reader, each row a whole sentence), the
// hand's total and the match's accuracy over the hands reviewed, and the luck line. The
// review runs on a thread of its own with a progress bar and a Cancel button; it reads a copy
// of the hand's record and never touches the match.
#pragma once

#include <QDialog>
#include <atomic>
#include <map>
#include <vector>

#include "engine/HandReview.h"

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QThread;

namespace trivo {

class HandReviewDialog : public QDialog {
    Q_OBJECT
  public:
    explicit HandReviewDialog(QWidget* parent = nullptr);
    ~HandReviewDialog() override;

    // The hands of the match (the latest last) in the game's language and deck; shows the
    // latest and reviews it unless it was reviewed before.
    void ShowHands(const std::vector<HandReplay>& hands, int language, int deckStyle);

    QListWidget* Rows() const { return rows_; }
    bool Busy() const { return worker_ != nullptr; }

  signals:
    void ReviewShown();  // a hand's review is in the list

  private:
    void Choose(int index);
    void Start(int index);
    void Cancel();
    void Finished(int generation, int index, const HandReview& review);
    void Fill(int index);
    QString Text(const char* english, const char* italian) const;

    QComboBox* hand_;
    QListWidget* rows_;
    QLabel* summary_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QPushButton* close_;
    std::vector<HandReplay> hands_;
    std::map<int, HandReview> reviews_;
    int language_ = 1;
    int deckStyle_ = 0;
    QThread* worker_ = nullptr;
    std::atomic<bool> stop_{false};
    int generation_ = 0;
};

}  // namespace trivo
