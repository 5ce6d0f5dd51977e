// SPDX-License-Identifier: GPL-3.0-or-later
// The host every test of the flow runs on: it records each request and answers the questions
// from a script (Yes once the script runs out). The table window's fixture derives from it to
// act on the window as well.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/GameHost.h"

namespace trivo::test {

class RecordingHost : public GameHost {
  public:
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    Answer AskQuestion(std::string_view text) override {
        questions.emplace_back(text);
        if (answers.empty()) return Answer::Yes;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void RunDealerDraw() override { ++dealerDraws; }
    void ShowHandScore(const HandTally& tally) override { tallies.push_back(tally); }
    void HideHandScore() override { ++handScoreHidden; }
    void SetMatchMenus(bool running) override { menus.push_back(running); }
    void PlaySoundFile(std::string_view file) override { sounds.emplace_back(file); }
    void CloseTableWindow() override { ++closes; }

    std::vector<std::string> messages, questions, sounds;
    std::deque<Answer> answers;
    std::vector<HandTally> tallies;
    std::vector<bool> menus;
    int dealerDraws = 0;
    int handScoreHidden = 0;
    int closes = 0;
};

}  // namespace trivo::test
