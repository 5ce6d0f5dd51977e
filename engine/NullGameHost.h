// SPDX-License-Identifier: GPL-3.0-or-later
// A host that shows nothing and answers Yes: for benchmarks and tests that only look at the
// state. A test that wants to see one request overrides that one.
#pragma once

#include "engine/GameHost.h"

namespace trivo {

class NullGameHost : public GameHost {
  public:
    void ShowMessage(std::string_view) override {}
    Answer AskQuestion(std::string_view) override { return Answer::Yes; }
    void RunDealerDraw() override {}
    void ShowHandScore(const HandTally&) override {}
    void HideHandScore() override {}
    void SetMatchMenus(bool) override {}
    void PlaySoundFile(std::string_view) override {}
    void CloseTableWindow() override {}
};

}  // namespace trivo
