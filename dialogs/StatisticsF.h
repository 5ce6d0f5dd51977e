// SPDX-License-Identifier: GPL-3.0-or-later
// The player's statistics: matches played and won per opponent and target with the win rate
// and its interval, the streaks, the figures per hand, the matches kept apart, a plot of the
// win rate and the points per hand over time, and the shuffle check; with export to CSV and a
// reset after a confirmation. Every figure is plain text in a label the keyboard reaches.
#pragma once

#include <QDialog>
#include <vector>

#include "engine/MatchRecord.h"
#include "engine/MatchStatistics.h"

class QLabel;
class QTreeWidget;

namespace trivo {

class MatchRecords;

// The plot: the win rate (0..100%) and the points per hand (0..max) over the main matches.
class TrendPlot final : public QWidget {
  public:
    explicit TrendPlot(QWidget* parent = nullptr);
    void SetTrend(std::vector<TrendPoint> trend, int language);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<TrendPoint> trend_;
    int language_ = 1;
};

class TStatistics final : public QDialog {
    Q_OBJECT
  public:
    TStatistics(MatchRecords& records, int language, QWidget* parent = nullptr);
    // Reads the record again and shows its figures.
    void Reload();
    // The text of the figures, as the labels show it (also what the screen reader reads).
    QString SummaryText() const;
    // Writes the CSV to `path`; false when it could not be written.
    bool ExportTo(const QString& path);

  private:
    void Show(const MatchStatistics& s);
    void ExportClick();
    void ResetClick();

    MatchRecords& records_;
    int language_;
    std::vector<MatchRecord> matches_;
    QTreeWidget* byLevel_;
    QLabel* summary_;
    QLabel* shuffle_;
    TrendPlot* plot_;
};

}  // namespace trivo
