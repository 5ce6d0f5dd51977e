// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TableFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "engine/DealerDraw.h"
#include "engine/PlayerInput.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/KeyboardPlay.h"
#include "table/MainMenu.h"
#include "table/TrivoSession.h"
#include "tests/support/SilentOutput.h"

namespace trivo::test {

// Runs the real table window under a test, with a recording host where dialogs would open.
// WindowHost's overrides record a call first and then act on the window or context that Attach
// stored. The fixture's constructor wires state, window, context and host in that order and shows
// the window; StagePlayerTurn then overwrites state and view with a position and lets the game's
// own StartPlayerTurn take over.
void WindowHost::RunDealerDraw() {
    RecordingHost::RunDealerDraw();
    while (DrawForDealer(*ctx_).Verdict == DrawVerdict::Redraw) {
    }
}

void WindowHost::SetMatchMenus(bool running) {
    RecordingHost::SetMatchMenus(running);
    form_->Menu().SetMatchMenus(running);
}

void WindowHost::CloseTableWindow() {
    RecordingHost::CloseTableWindow();
    form_->close();
}

TableFixture::TableFixture(std::uint64_t seed, const QString& optionsFile) : random(seed) {
    PrepareApplication();
    form = std::make_unique<TForm1>(state, SilentSounds());
    form->SetOptionsFile(optionsFile.isEmpty() ? folder.filePath("Trivo.ini") : optionsFile);
    ctx = std::make_unique<GameContext>(GameContext{state, form->View(), host, random, nullptr});
    // The context takes the window's view, so the window is built first. The host's pointers start
    // as null and its overrides use them, so Attach comes before FormCreate receives the host.
    host.Attach(form.get(), ctx.get());
    form->FormCreate(host);
    form->AttachGame(ctx.get());
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowExposed(form.get())) qFatal("the table window was never shown");
}

// Members go in reverse order of declaration: the context, then the window, and only then the
// host, random source and state they were built on.
TableFixture::~TableFixture() = default;

// As in the lookups below, the result is null when no child of that type has this name.
QWidget* TableFixture::Control(const char* name) const {
    return form->findChild<QWidget*>(QLatin1String(name));
}
CardSlot* TableFixture::Card(const char* name) const {
    return form->findChild<CardSlot*>(QLatin1String(name));
}
HighlightFrame* TableFixture::Frame(const char* name) const {
    return form->findChild<HighlightFrame*>(QLatin1String(name));
}
QPushButton* TableFixture::Button(const char* name) const {
    return form->findChild<QPushButton*>(QLatin1String(name));
}
QLabel* TableFixture::Text(const char* name) const {
    return form->findChild<QLabel*>(QLatin1String(name));
}

void TableFixture::StagePlayerTurn(const std::vector<int>& table, const std::vector<int>& hand) {
    TableView& view = form->View();
    view.LayoutSlots();
    state.DealNumber = 1;
    state.TurnOrder = {0, SidePlayer, SideComputer};
    state.TurnIndex = 1;
    // A smaller hand means a later deal turn: with three hand slots, three cards give turn 1 and
    // one card gives turn 3.
    state.DealTurn = kHandSlots + 1 - static_cast<int>(hand.size());
    state.CardsInHand = static_cast<int>(hand.size());
    state.TableCards.fill(0);
    // Cleared before any card is placed, because the computer's cards are picked further down by
    // what is still unmarked.
    state.DealtFlags.fill(false);
    ctx->display = {};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        state.TableCards[slot] = table[i];
        state.DealtFlags[table[i]] = true;
        view.ShowCard(TableSlot(slot), table[i]);
        view.SetShown(TableSlot(slot), true);
    }
    state.Hands[SidePlayer].fill(0);
    for (int k = 1; k <= kHandSlots; ++k) {
        const bool held = k <= static_cast<int>(hand.size());
        state.Hands[SidePlayer][k] = held ? hand[k - 1] : 0;
        if (held) state.DealtFlags[hand[k - 1]] = true;
        view.ShowCard(HandSlot(SidePlayer, k), state.Hands[SidePlayer][k]);
        view.SetShown(HandSlot(SidePlayer, k), held);
        view.SetHandSlotEnabled(k, false);
    }
    // The computer holds three cards not on the table and not in the player's hand.
    int next = 1;
    for (int k = 1; k <= kHandSlots; ++k) {
        while (state.DealtFlags[next]) ++next;
        // Takes the lowest free codes, and next carries on between slots: with 2 on the table the
        // computer gets 1, 3 and 4. The view is given code 0, not the card.
        state.Hands[SideComputer][k] = next;
        state.DealtFlags[next] = true;
        view.ShowCard(HandSlot(SideComputer, k), 0);
        view.SetShown(HandSlot(SideComputer, k), true);
    }
    StartPlayerTurn(*ctx);
    // As after every handler of the window: the focus goes where play goes on.
    form->Keys().SettleFocus();
}

std::vector<int> TableFixture::MarkedTableSlots() const {
    std::vector<int> marked;
    for (int k = 1; k <= kShownTableSlots; ++k) {
        // In Qt a widget is visible only if its parents are too, so the window must be showing.
        if (form->Widgets().Mark(TableMark(k))->isVisible()) marked.push_back(k);
    }
    return marked;
}

std::vector<int> TableFixture::OptionSlots(int k, int n) const {
    int seen = 0;
    for (int number = 1; number <= state.OptionCount; ++number) {
        const CaptureOption& option = state.Option(number);
        // The short circuit counts only options of slot k: for hand slots 1, 3, 1 with k = 1 and n
        // = 2, the third option is returned.
        if (option.HandSlot != k || ++seen < n) continue;
        return std::vector<int>(option.TakeSlots.begin() + 1,
                                option.TakeSlots.begin() + 1 + option.TakeCount);
    }
    return {};
}

int TableFixture::OptionsOf(int k) const { return state.OptionsPerCard[k]; }

const char* PlayerCardName(int k) {
    static const char* const names[] = {"", "Image19", "Image20", "Image21"};
    // Slots count from 1, so index 0 is a filler and k must stay within 0..3.
    return names[k];
}

}  // namespace trivo::test
