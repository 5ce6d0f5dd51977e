// One run of the program: the match state, the random source, the table window and the
// dialogs, taken down in reverse order of making. The table window is made and set up first;
// each dialog once, when it is first needed (the about box's memory figures are still those
// of the start).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "engine/GameContext.h"
#include "platform/MemoryStatus.h"
#include "platform/SoundPlayer.h"

namespace trivo {

class QtGameHost;
class TBtnBottomDlg;
class TForm1;
class TPunteggioF;
class TSceltaDealer;

// Application-wide settings made before any window: the application title and the fonts
// that stand in for the design's.
void PrepareApplication();

class TrivoSession {
  public:
    // seed drives every card draw of the run. sounds: null for the desktop's sound server.
    // optionsFile: empty for the program's own.
    explicit TrivoSession(std::uint64_t seed, std::unique_ptr<SoundPlayer> sounds = nullptr,
                          const QString& optionsFile = QString());
    ~TrivoSession();
    TrivoSession(const TrivoSession&) = delete;
    TrivoSession& operator=(const TrivoSession&) = delete;

    // Shows the table window centred on the screen.
    void Show();

    MatchState& State() { return state_; }
    TForm1& Form() { return *form_; }
    GameContext& Context() { return *context_; }
    // The game's dialogs, made on the first call.
    TSceltaDealer& DealerDraw();
    TBtnBottomDlg& HandScore();
    TPunteggioF& ScoreList();

  private:
    MatchState state_;
    SplitMix64 random_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<QtGameHost> host_;
    std::unique_ptr<GameContext> context_;
    MemoryStatus memoryAtStart_;
    // The dialogs belong to the table window (their parent), which deletes them.
    TBtnBottomDlg* handScore_ = nullptr;
    TPunteggioF* scoreList_ = nullptr;
    TSceltaDealer* dealerDraw_ = nullptr;
};

}  // namespace trivo
