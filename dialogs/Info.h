// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: the program's name, version and credits, and the machine's memory figures,
// which are taken once when the box is created at start.
#pragma once

#include <QLocale>
#include <cstdint>
#include <functional>

#include "dialogs/ReleasingDialog.h"
#include "engine/Ladder.h"
#include "platform/MemoryStatus.h"

class QFrame;
class QLabel;
class QPushButton;

namespace trivo {

class DesignLabel;

// Total physical memory in kilobytes with the locale's thousands separators, then " KB".
QString FormatPhysicalMemory(std::uint64_t totalBytes, QLocale locale);
// The memory load as "%d %%": the number, a blank and a percent sign.
QString FormatMemoryLoad(int loadPercent);

// What the about box says of the game: who plays the computer's side and the number of the
// match, in the game's language (1 Italian, else English).
struct AboutMatchInfo {
    Level Opponent = Level::Standard;
    std::uint64_t DealNumber = 0;
    int Language = 1;
    bool DealHidden = false;  // the match being played was dealt from the clock
};
// "Opponent: the expert (wins 74% against the standard player)".
QString OpponentText(Level opponent, int language);
// Every level's share of duplicate matches to 11 won against the standard player, with its
// interval, one line each, and the command that measures it.
QString LadderText(int language);
QString DealNumberText(std::uint64_t dealNumber, int language);
QString HiddenDealNumberText(int language);

class TAboutBox : public ReleasingDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent = nullptr);
    // For tests: figures and locale given instead of read from the machine.
    TAboutBox(const MemoryStatus& memory, const QLocale& locale, QWidget* parent = nullptr);

    QFrame* Bevel1;
    QFrame* Panel1;
    QLabel* ProgramIcon;
    DesignLabel* ProductName;
    DesignLabel* Version;
    DesignLabel* Copyright;
    DesignLabel* Contact;
    DesignLabel* Comments;
    DesignLabel* MemoryCaption;
    DesignLabel* PhysMem;
    DesignLabel* InUseCaption;
    DesignLabel* FreeRes;
    QPushButton* OKButton;
    DesignLabel* OpponentLabel;
    DesignLabel* DealLabel;

    // Read each time the box opens; without it the two lines stay empty.
    void SetMatchInfo(std::function<AboutMatchInfo()> info) { matchInfo_ = std::move(info); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate(const MemoryStatus& memory, const QLocale& locale);
    std::function<AboutMatchInfo()> matchInfo_;
};

}  // namespace trivo
