// SPDX-License-Identifier: GPL-3.0-or-later
// A table window stand-in for the shell's commands and the options file: the menu on a real
// menu bar, the colours and name labels recorded.
#pragma once

#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>
#include <memory>

#include "engine/Type_Var.h"
#include "platform/PictureSets.h"
#include "platform/SoundPlayer.h"
#include "table/MainMenu.h"
#include "table/OptionsStorage.h"

namespace trivo::test {

class FakeWindow final : public OptionsWindow {
  public:
    int BackgroundColour() const override { return background; }
    void SetBackgroundColour(int colour) override { background = colour; }
    int TableColour() const override { return table; }
    void SetTableColour(int colour) override { table = colour; }
    void SetNameCaptions(const QString& computer, const QString& player) override {
        computerLabel = computer;
        playerLabel = player;
    }

    int background = kDefaultBackgroundColour;
    int table = kDefaultTableColour;
    QString computerLabel = "Computer";
    QString playerLabel = "Player";
};

struct ShellFixture {
    ShellFixture() : menu(new MainMenu(window.menuBar())) {}

    OptionsTargets Targets() {
        return OptionsTargets{state,  *menu,   pictures,
                              sound,  colours, [this](const QString& text) { messages << text; },
                              atStart};
    }
    // True when the active card pictures are those of `style`.
    bool ShowsStyle(int style) const {
        return pictures.CardPictures()[7] == &pictures.PictureSets(style)[7];
    }

    QMainWindow window;
    MainMenu* menu;
    MatchState state;
    PictureStore pictures;
    SoundPlayer sound;
    FakeWindow colours;
    QStringList messages;
    StoredOptions atStart;
};

}  // namespace trivo::test
