// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MatchEnd.h"

#include "engine/Dealing.h"
#include "engine/MessageTable.h"
#include "engine/Play.h"
#include "engine/TableDrawing.h"

namespace trivo {

namespace {

// Carries the game from the last deal of a hand to what follows it. The score button sweeps the
// table, scores the hand and shows the tally, then hands over to ContinueAfterHandScore, which
// decides the match and leads on to another hand, a new match or the end. HandScored guards the
// scoring and MatchOutcome picks the way on.
constexpr int kOutcomeComputerWon = 1;
constexpr int kOutcomePlayerWon = 2;
constexpr int kOutcomeTie = 3;

int QuestionFor(int outcome) {
    switch (outcome) {
        case kOutcomeComputerWon:
            return MsgPlayerLost;
        case kOutcomePlayerWon:
            return MsgPlayerWon;
        default:
            return MsgTie;
    }
}

}  // namespace

void DecideMatchOutcome(MatchState& state) {
    const int target = state.PointsToWin;
    const int computer = state.MatchScore[SideComputer];
    const int player = state.MatchScore[SidePlayer];
    // With both sides at the target the higher score wins: at target 11, 12 to 13 goes to the
    // player and 12 to 12 is a tie.
    if (computer >= target && player >= target) {
        state.MatchOutcome = computer == player  ? kOutcomeTie
                             : computer > player ? kOutcomeComputerWon
                                                 : kOutcomePlayerWon;
    }
    if (state.MatchOutcome == 0 && player >= target) state.MatchOutcome = kOutcomePlayerWon;
    if (state.MatchOutcome == 0 && computer >= target) state.MatchOutcome = kOutcomeComputerWon;
}

void BConta_PuntiClick(GameContext& ctx) {
    MatchState& state = ctx.state;
    // The button shows once per hand, at its end; a second press must not score it twice.
    if (state.DealNumber != state.DealsPerHand || state.HandScored) return;

    // Must come before scoring: TallyHand puts every card missing from the computer's pile down to
    // the player.
    SweepUpTable(ctx);
    ctx.view.SetShown(BConta_Punti, false);
    const HandTally tally = ScoreHand(state);
    if (ctx.observer) ctx.observer->OnHandScored(state, tally);
    // Set before the score is shown, so a press that arrives meanwhile returns at the test above.
    state.HandScored = true;
    ctx.host.ShowHandScore(tally);
    ContinueAfterHandScore(ctx);
}

void ContinueAfterHandScore(GameContext& ctx) {
    MatchState& state = ctx.state;
    ClearHandDisplay(ctx);

    DecideMatchOutcome(state);
    if (state.MatchOutcome != 0) {
        if (ctx.observer) ctx.observer->OnMatchDecided(state);
        const Answer answer =
            ctx.host.AskQuestion(MessageText(QuestionFor(state.MatchOutcome), state.Language));
        if (answer == Answer::No) state.QuitRequested = true;
    }
    // Tested outside the block above, so a request made elsewhere ends the game here even while
    // the match is undecided.
    if (state.QuitRequested) {
        ctx.host.ShowMessage(MessageText(MsgFarewell, state.Language));
        ctx.host.CloseTableWindow();
        return;
    }
    if (state.MatchOutcome == 0 || state.MatchOutcome == kOutcomeTie) {
        NextHand(ctx);
    } else {
        ctx.host.SetMatchMenus(true);
        ctx.host.RunDealerDraw();
        StartMatch(ctx);
    }
}

}  // namespace trivo
