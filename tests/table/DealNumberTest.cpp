// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the program, and what a deal number means: the window started with
// --deal N draws for the dealer and deals the first hand exactly as self-play does with
// --seed N, whatever the player plays.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/DialogParts.h"
#include "dialogs/Info.h"
#include "engine/ComputerPlayer.h"
#include "table/CardSlot.h"
#include "table/MainMenu.h"
#include "table/ProgramArguments.h"
#include "table/TForm1.h"
#include "table/TableWidgets.h"
#include "table/TrivoSession.h"
#include "tests/support/SilentOutput.h"
#include "tools/selfplay/SelfPlay.h"

using namespace trivo;

namespace {

// Checks the command line parser, and then that a window started with a deal number plays the same
// first hand as self-play with that seed. Parse puts a program name in front, since the parser
// expects a full argument vector. For the comparison, SelfPlayDeals turns the self-play log into
// lines of text, while DealRecorder, attached to the session as its observer, writes the window's
// events in the same wording. The tests click through the dealer draw and the hand with a timer
// and mouse events, then compare the two lists line by line.
ParsedArguments Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "trivo");
    return ParseProgramArguments(static_cast<int>(arguments.size()), arguments.data());
}

// The lines of the self-play log that the cards alone decide, up to the end of hand 1:
// every dealer draw, the table deal and the six deals.
std::vector<std::string> SelfPlayDeals(std::uint64_t seed, bool withPlays = false,
                                       PlayerKind computer = PlayerKind::Standard) {
    SelfPlayOptions options;
    options.Seed = seed;
    // The seats are chosen only when plays are compared. Without plays the options keep their
    // default players, as the cards dealt do not depend on who plays.
    if (withPlays) {
        options.Computer = computer;
        options.Player = PlayerKind::Standard;
    }
    options.Log = true;
    std::FILE* file = std::tmpfile();
    RunSelfPlay(options, file);
    // The same stream is written and then read, and C requires a reposition between the two; it
    // also brings reading back to the first line.
    std::rewind(file);
    std::vector<std::string> lines;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        std::string text(line);
        // fgets leaves the line end in the text, and the recorder's lines have none. The buffer of
        // 256 holds a line of up to 254 characters with its newline and terminating null.
        text.pop_back();
        // The first score line ends hand 1, so later hands in the log are not read. Here rfind
        // with position 0 tests for a prefix without searching the rest of the line.
        if (text.rfind("score", 0) == 0) break;
        if (text.rfind("draw", 0) == 0 || text.rfind("deal", 0) == 0) lines.push_back(text);
        // Drops everything before the word "table", because OnTableDealt starts its line with that
        // word. A hand line without it would make substr throw.
        if (text.rfind("hand", 0) == 0) lines.push_back(text.substr(text.find("table")));
        if (withPlays && text.rfind("play", 0) == 0) lines.push_back(text);
    }
    std::fclose(file);
    return lines;
}

// The same events as the window plays them.
class DealRecorder final : public PlayObserver {
  public:
    // The player's card comes first, as in the log; the lists are compared as text, so the order
    // of numbers matters in each of these handlers.
    void OnDealerDraw(int playerCard, int computerCard) override {
        Add("draw", {playerCard, computerCard});
    }
    void OnTableDealt(const MatchState& state) override {
        Add("table",
            {state.TableCards[1], state.TableCards[2], state.TableCards[3], state.TableCards[4]});
    }
    void OnCardsDealt(const MatchState& s) override {
        // The log numbers this deal one above the state's DealNumber at the time of the call, so a
        // DealNumber of 0 is written as "deal 1". The cards of side 1 follow, then those of side
        // 2.
        Add("deal", {s.DealNumber + 1, s.Hands[1][1], s.Hands[1][2], s.Hands[1][3], s.Hands[2][1],
                     s.Hands[2][2], s.Hands[2][3]});
    }
    // The plays too, as the log writes them.
    void OnCapture(const MatchState& state, int side, int card, const CaptureOption& option,
                   bool sweep) override {
        if (!withPlays) return;
        std::ostringstream text;
        text << "play " << side << ' ' << card << " take";
        // TakeSlots is filled from index 1 and holds table slots, not cards. The cards are looked
        // up in TableCards, which therefore must still hold them when this is called. Card 17 of
        // side 1 taking 31 and 16 gives "play 1 17 take 31 16", with " sweep" added when the table
        // was swept.
        for (int k = 1; k <= option.TakeCount; ++k)
            text << ' ' << state.TableCards[option.TakeSlots[k]];
        if (sweep) text << " sweep";
        lines.push_back(text.str());
    }
    void OnDiscard(const MatchState&, int side, int card) override {
        if (withPlays)
            lines.push_back("play " + std::to_string(side) + ' ' + std::to_string(card) + " lay");
    }
    std::vector<std::string> lines;
    // Must agree with the withPlays given to SelfPlayDeals, or one list has play lines that the
    // other lacks.
    bool withPlays = false;

  private:
    // Writes the word and then each number after one space: "draw" with 5 and 12 becomes "draw 5
    // 12", without a line end.
    void Add(const char* word, std::initializer_list<int> numbers) {
        std::ostringstream text;
        text << word;
        for (int n : numbers) text << ' ' << n;
        lines.push_back(text.str());
    }
};

}  // namespace

// Qt Test runs each private slot as a test, after initTestCase. A slot ending in _data is not run
// as a test: it supplies the rows for the slot of the same name, which then runs once per row. The
// temporary folder belongs to the object, so the window tests and their rows all name the same
// options file in it.
class DealNumberTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { PrepareApplication(); }
    void argumentsAreReadOrRefused_data();
    void argumentsAreReadOrRefused();
    void networkArgumentsAreReadOrRefused_data();
    void networkArgumentsAreReadOrRefused();
    void withoutADealTheClockPicks();
    void theWindowDealsAsSelfPlayWithTheSameNumber_data();
    void theWindowDealsAsSelfPlayWithTheSameNumber();
    void theOpponentPlaysAsInSelfPlayAndTheAboutBoxNamesIt_data();
    void theOpponentPlaysAsInSelfPlayAndTheAboutBoxNamesIt();

  private:
    QTemporaryDir folder_;
};

void DealNumberTest::argumentsAreReadOrRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("message");  // the start of it
    QTest::addColumn<qulonglong>("deal");  // when the verdict is Run; 0 also for none
    QTest::addColumn<bool>("expert");      // when the verdict is Run

    // The verdict column is a plain int, so the enum is cast here and the parsed verdict is cast
    // again in the test.
    const auto run = static_cast<int>(ArgumentsVerdict::Run);
    const auto refused = static_cast<int>(ArgumentsVerdict::Refused);
    QTest::newRow("nothing") << QStringList{} << run << "" << 0ULL << false;
    QTest::newRow("deal") << QStringList{"--deal", "42"} << run << "" << 42ULL << false;
    // This is 2^64 - 1, the largest value 64 bits hold. The row "deal too large" asks for one
    // more, which has to be refused and must not wrap round to 0.
    QTest::newRow("largest deal") << QStringList{"--deal", "18446744073709551615"} << run << ""
                                  << 18446744073709551615ULL << false;
    QTest::newRow("standard") << QStringList{"--opponent", "standard", "--deal", "5"} << run << ""
                              << 5ULL << false;
    // Of these, -platform takes a value and -reverse does not. The parser has to step over both
    // forms correctly to reach --deal and its 3.
    QTest::newRow("Qt's own") << QStringList{"-platform", "offscreen", "-reverse", "--deal", "3"}
                              << run << "" << 3ULL << false;
    // Help wins over a valid deal given before it. The deal and expert columns are not compared
    // for this verdict.
    QTest::newRow("help") << QStringList{"--deal", "1", "--help"}
                          << static_cast<int>(ArgumentsVerdict::Help) << "Usage: trivo " << 0ULL
                          << false;
    QTest::newRow("version") << QStringList{"--version"}
                             << static_cast<int>(ArgumentsVerdict::Version) << "trivo 3.0\n"
                             << 0ULL << false;
    // Here the whole message is given with its line end; most other rows give only its beginning,
    // which is enough for startsWith.
    QTest::newRow("unknown") << QStringList{"--seed", "4"} << refused
                             << "trivo: unknown argument '--seed' (try trivo --help)\n"
                             << 0ULL << false;
    QTest::newRow("deal without number")
        << QStringList{"--deal"} << refused << "trivo: --deal needs a value" << 0ULL << false;
    QTest::newRow("deal not a number") << QStringList{"--deal", "12a"} << refused
                                       << "trivo: --deal takes a number from 0 to" << 0ULL << false;
    QTest::newRow("deal negative") << QStringList{"--deal", "-1"} << refused
                                   << "trivo: --deal takes a number" << 0ULL << false;
    QTest::newRow("deal too large") << QStringList{"--deal", "18446744073709551616"} << refused
                                    << "trivo: --deal takes a number" << 0ULL << false;
    QTest::newRow("opponent unknown") << QStringList{"--opponent", "grandmaster"} << refused
                                      << "trivo: --opponent takes " << 0ULL << false;
    // A value joined to its option by "=".
    QTest::newRow("deal=") << QStringList{"--deal=5"} << run << "" << 5ULL << false;
    QTest::newRow("opponent= and deal=")
        << QStringList{"--opponent=expert", "--deal=18446744073709551615"} << run << ""
        << 18446744073709551615ULL << true;
    // A value joined by "=" is complete, so the next word stands alone and is refused as an
    // argument.
    QTest::newRow("deal= then a word") << QStringList{"--deal=5", "7"} << refused
                                       << "trivo: unknown argument '7'" << 0ULL << false;
    QTest::newRow("deal= empty") << QStringList{"--deal="} << refused
                                 << "trivo: --deal takes a number" << 0ULL << false;
    // Only the first "=" separates option and value: the value here is "5=6", which the message
    // quotes in full.
    QTest::newRow("deal= twice") << QStringList{"--deal=5=6"} << refused
                                 << "trivo: --deal takes a number from 0 to "
                                    "18446744073709551615, not '5=6'"
                                 << 0ULL << false;
    // Names are matched with their case: "expert" is accepted in an earlier row, "Expert" is not.
    QTest::newRow("opponent= unknown") << QStringList{"--opponent=Expert"} << refused
                                       << "trivo: --opponent takes beginner, standard, expert "
                                          "or master, not 'Expert'"
                                       << 0ULL << false;
    QTest::newRow("help=") << QStringList{"--help=1"} << refused << "trivo: --help takes no value"
                           << 0ULL << false;
    QTest::newRow("unknown=") << QStringList{"--seed=4"} << refused
                              << "trivo: unknown argument '--seed=4'" << 0ULL << false;
    // Joining with "=" works for the program's own options only; the same setting as two words
    // passes in the row "Qt's own".
    QTest::newRow("Qt's own stay apart") << QStringList{"-platform=offscreen"} << refused
                                         << "trivo: unknown argument" << 0ULL << false;
}

void DealNumberTest::argumentsAreReadOrRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(int, verdict);
    QFETCH(QString, message);
    QFETCH(qulonglong, deal);
    QFETCH(bool, expert);
    // bytes owns the text that argv points into, so it has to outlive the call of Parse.
    std::vector<QByteArray> bytes;
    std::vector<const char*> argv;
    for (const QString& argument : arguments) bytes.push_back(argument.toUtf8());
    for (const QByteArray& b : bytes) argv.push_back(b.constData());
    const ParsedArguments parsed = Parse(argv);
    QCOMPARE(static_cast<int>(parsed.Verdict), verdict);
    QVERIFY2(QString::fromStdString(parsed.Message).startsWith(message), parsed.Message.c_str());
    if (parsed.Verdict == ArgumentsVerdict::Refused) {
        // One line, for the terminal.
        QCOMPARE(std::count(parsed.Message.begin(), parsed.Message.end(), '\n'), 1);
    }
    if (parsed.Verdict == ArgumentsVerdict::Help) {
        // For a terminal 80 columns wide.
        for (const QString& line : QString::fromStdString(parsed.Message).split('\n')) {
            QVERIFY2(line.size() <= 80, qPrintable(line));
        }
    }
    if (parsed.Verdict == ArgumentsVerdict::Run) {
        QCOMPARE(parsed.Arguments.Deal.value_or(0), deal);
        // Tells the expert from all other opponents only; a row that parsed to the wrong one of
        // the others would still pass here.
        QCOMPARE(parsed.Arguments.Opponent == OpponentKind::Expert, expert);
        // Compared only when a deal was given, since otherwise the number comes from the clock and
        // cannot be predicted.
        if (parsed.Arguments.Deal) QCOMPARE(FirstDealNumber(parsed.Arguments), deal);
    }
}

void DealNumberTest::networkArgumentsAreReadOrRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("refusal");   // the start of it; empty when the window opens
    QTest::addColumn<int>("hostPort");      // 0: not hosting
    QTest::addColumn<QString>("joinHost");  // empty: not joining
    QTest::addColumn<int>("joinPort");

    // Without a value the option still means hosting, on port 47311.
    QTest::newRow("host, default port") << QStringList{"--host-network"} << "" << 47311 << "" << 0;
    QTest::newRow("host on a port")
        << QStringList{"--host-network=5000", "--deal", "3"} << "" << 5000 << "" << 0;
    QTest::newRow("join") << QStringList{"--join-network=192.168.1.7:47311"} << "" << 0
                          << "192.168.1.7" << 47311;
    QTest::newRow("join, value apart")
        << QStringList{"--join-network", "example.org:1"} << "" << 0 << "example.org" << 1;
    // The brackets separate the colons of the address from the one before the port, and the parsed
    // host no longer has them. 65535 is also the highest port accepted.
    QTest::newRow("join IPv6") << QStringList{"--join-network=[::1]:65535"} << "" << 0 << "::1"
                               << 65535;
    // The port's value is optional, so a word after the option is no port of it.
    QTest::newRow("host, port apart") << QStringList{"--host-network", "5000"}
                                      << "trivo: unknown argument '5000'" << 0 << "" << 0;
    // Port 0 lies just below the accepted range and 65536, in the next row, just above it; 65536
    // does not fit in 16 bits and would wrap to 0.
    QTest::newRow("host port 0") << QStringList{"--host-network=0"}
                                 << "trivo: --host-network takes a port from 1 to 65535" << 0 << ""
                                 << 0;
    QTest::newRow("host port too large") << QStringList{"--host-network=65536"}
                                         << "trivo: --host-network takes a port" << 0 << "" << 0;
    QTest::newRow("join without port") << QStringList{"--join-network=example.org"}
                                       << "trivo: --join-network takes HOST:PORT" << 0 << "" << 0;
    QTest::newRow("join without host") << QStringList{"--join-network=:47311"}
                                       << "trivo: --join-network takes HOST:PORT" << 0 << "" << 0;
    QTest::newRow("join port not a number")
        << QStringList{"--join-network=host:4x"} << "trivo: --join-network takes HOST:PORT" << 0
        << "" << 0;
    QTest::newRow("join needs a value")
        << QStringList{"--join-network"} << "trivo: --join-network needs a value" << 0 << "" << 0;
    // Each option is valid alone, so this refusal comes from the check of the two together.
    QTest::newRow("host and join")
        << QStringList{"--host-network", "--join-network=a:1"}
        << "trivo: --host-network and --join-network cannot go" << 0 << "" << 0;
}

void DealNumberTest::networkArgumentsAreReadOrRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, refusal);
    QFETCH(int, hostPort);
    QFETCH(QString, joinHost);
    QFETCH(int, joinPort);
    std::vector<QByteArray> bytes;
    std::vector<const char*> argv;
    for (const QString& argument : arguments) bytes.push_back(argument.toUtf8());
    for (const QByteArray& b : bytes) argv.push_back(b.constData());
    const ParsedArguments parsed = Parse(argv);
    // A refused row ends here, so its port and host columns are fillers that nothing compares.
    if (!refusal.isEmpty()) {
        QCOMPARE(parsed.Verdict, ArgumentsVerdict::Refused);
        QVERIFY2(QString::fromStdString(parsed.Message).startsWith(refusal),
                 parsed.Message.c_str());
        return;
    }
    QCOMPARE(parsed.Verdict, ArgumentsVerdict::Run);
    QCOMPARE(static_cast<int>(parsed.Arguments.HostPort.value_or(0)), hostPort);
    QCOMPARE(QString::fromStdString(parsed.Arguments.JoinHost.value_or("")), joinHost);
    // HostPort and JoinHost are optional, but JoinPort is a plain number that counts only together
    // with a host, so rows that do not join leave it unchecked.
    if (!joinHost.isEmpty()) QCOMPARE(static_cast<int>(parsed.Arguments.JoinPort), joinPort);
}

void DealNumberTest::withoutADealTheClockPicks() {
    const ParsedArguments parsed = Parse({});
    QVERIFY(!parsed.Arguments.Deal);
    const std::uint64_t first = FirstDealNumber(parsed.Arguments);
    // Gives the clock time to move on, so that the same arguments yield a different number on the
    // second call.
    QTest::qWait(2);
    QVERIFY(FirstDealNumber(parsed.Arguments) != first);
    // A given 0 is a deal like any other: it must come back as 0 and not be taken for "no deal",
    // which would ask the clock.
    QCOMPARE(FirstDealNumber(Parse({"--deal", "0"}).Arguments), 0ULL);
}

void DealNumberTest::theWindowDealsAsSelfPlayWithTheSameNumber_data() {
    QTest::addColumn<QString>("deal");
    // The numbers stay text so that each goes through the argument parser as typed, the largest
    // 64-bit one included, and also names its row.
    for (const char* deal : {"1", "7", "2026", "18446744073709551615"}) QTest::newRow(deal) << deal;
}

void DealNumberTest::theWindowDealsAsSelfPlayWithTheSameNumber() {
    QFETCH(QString, deal);
    const QByteArray number = deal.toLatin1();
    const ParsedArguments parsed = Parse({"--deal", number.constData()});
    QCOMPARE(parsed.Verdict, ArgumentsVerdict::Run);
    TrivoSession session(FirstDealNumber(parsed.Arguments), test::SilentSounds(),
                         folder_.filePath("Trivo.ini"));
    DealRecorder recorder;
    // Set before the new game is started, as the dealer draw is the first event to be recorded.
    session.Context().observer = &recorder;
    session.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&session.Form()));
    TForm1& form = session.Form();

    // The dealer draw as the player clicks it: draw until a side wins, then OK.
    QTimer answer;
    // Starting a game opens the dealer draw as a modal dialog, and trigger() comes back only after
    // it closes. The clicks therefore have to come from a timer, which keeps firing while the
    // dialog runs its own event loop.
    answer.setInterval(5);
    connect(&answer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        // The dialog redraws its look when it becomes active, so a click before that would
        // be undone and drawn again.
        if (modal && modal->isActiveWindow()) {
            // "Scegli" is clicked for as long as it shows, so a draw that decides nothing is
            // simply repeated; once it is hidden, "Finito" closes the dialog.
            auto* draw = modal->findChild<QPushButton*>("Scegli");
            QTest::mouseClick(draw->isVisible() ? draw : modal->findChild<QPushButton*>("Finito"),
                              Qt::LeftButton);
        }
    });
    answer.start();
    form.Menu().NuovaPartita1->trigger();
    answer.stop();
    // The whole first hand, the player always playing the card on the right.
    for (int step = 0; step < 100 && !form.Widgets().ScoreButton()->isVisible(); ++step) {
        // Each step either confirms with OK or plays a card. The limit of 100 steps makes a hand
        // that gets stuck fail at the check after the loop instead of hanging the test.
        if (form.Widgets().OkButton()->isVisible()) {
            QTest::mouseClick(form.Widgets().OkButton(), Qt::LeftButton);
        } else {
            QTest::mouseDClick(form.Widgets().Slot(HandSlot(SidePlayer, 1)), Qt::LeftButton);
        }
    }
    QVERIFY(form.Widgets().ScoreButton()->isVisible());
    // Asked for without plays: this test always plays the same slot, so its plays differ from
    // self-play's and only draws and deals can be compared.
    const std::vector<std::string> expected = SelfPlayDeals(std::stoull(number.toStdString()));
    // Comes before the loop, which indexes both lists by the size of one.
    QCOMPARE(expected.size(), recorder.lines.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(QString::fromStdString(recorder.lines[i]), QString::fromStdString(expected[i]));
    }
    // Guards against two lists that agree only because both stopped early. The count follows from
    // the 40 cards: 4 go on the table and 36 remain, which is six deals of three cards to each
    // side.
    QCOMPARE(std::count_if(expected.begin(), expected.end(),
                           [](const std::string& l) { return l.rfind("deal", 0) == 0; }),
             6);
}

void DealNumberTest::theOpponentPlaysAsInSelfPlayAndTheAboutBoxNamesIt_data() {
    QTest::addColumn<QString>("opponent");
    QTest::addColumn<QString>("named");
    // The wording and percentages must match the about box exactly, so a change to either there
    // has to be made in these rows too.
    QTest::newRow("standard") << "standard"
                              << "Opponent: the standard player";
    QTest::newRow("beginner") << "beginner"
                              << "Opponent: the beginner (wins 29% against the standard)";
    QTest::newRow("expert") << "expert"
                            << "Opponent: the expert (wins 75% against the standard)";
    QTest::newRow("master") << "master"
                            << "Opponent: the master (wins 77% against the standard)";
}

// The window's player plays what the computer player would play in the player's seat, with
// the mouse; the computer's side then plays exactly as self-play's computer seat does with
// the same seed and the computer player in the player's seat, for the whole first hand.
void DealNumberTest::theOpponentPlaysAsInSelfPlayAndTheAboutBoxNamesIt() {
    QFETCH(QString, opponent);
    QFETCH(QString, named);
    const QByteArray kind = opponent.toLatin1();
    const ParsedArguments parsed = Parse({"--opponent", kind.constData(), "--deal", "31"});
    QCOMPARE(parsed.Verdict, ArgumentsVerdict::Run);
    TrivoSession session(FirstDealNumber(parsed.Arguments), test::SilentSounds(),
                         folder_.filePath("Trivo.ini"), parsed.Arguments.Opponent);
    // As the program does: a number given is the player's, so the about box shows it.
    session.SetReplayed(parsed.Arguments.Deal.has_value());
    // The expected about lines are English, which this language number selects; it has to be set
    // before the about box opens.
    session.State().Language = 2;
    DealRecorder recorder;
    // The plays are compared as well, matching the true passed to SelfPlayDeals below.
    recorder.withPlays = true;
    session.Context().observer = &recorder;
    session.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&session.Form()));
    TForm1& form = session.Form();

    QStringList aboutLines;
    QTimer answer;
    answer.setInterval(5);
    connect(&answer, &QTimer::timeout, [&aboutLines] {
        QWidget* modal = QApplication::activeModalWidget();
        // Only once the dialog is active: the dealer draw's activation resets it.
        if (modal == nullptr || QApplication::activeWindow() != modal) return;
        // The about box is tried first and returns early, because it is not the dialog with the
        // draw buttons and the lookup below would give null. The label texts are copied before
        // accept() closes the box.
        if (auto* about = qobject_cast<TAboutBox*>(modal)) {
            aboutLines = {about->OpponentLabel->text(), about->DealLabel->text()};
            about->accept();
            return;
        }
        auto* draw = modal->findChild<QPushButton*>("Scegli");
        QTest::mouseClick(draw->isVisible() ? draw : modal->findChild<QPushButton*>("Finito"),
                          Qt::LeftButton);
    });
    answer.start();
    form.Menu().NuovaPartita1->trigger();
    for (int step = 0; step < 100 && !form.Widgets().ScoreButton()->isVisible(); ++step) {
        if (form.Widgets().OkButton()->isVisible()) {
            QTest::mouseClick(form.Widgets().OkButton(), Qt::LeftButton);
            continue;
        }
        // The choice is made on a copy, so whatever the search writes into the state stays out of
        // the running game.
        MatchState copy = session.State();
        const SeatPlay play = ChooseComputerPlay(copy, SidePlayer);
        CardSlot* card = form.Widgets().Slot(HandSlot(SidePlayer, play.Slot));
        QTest::mouseClick(card, Qt::LeftButton);
        // The left click picks the card, and right clicks then step through its captures until the
        // wanted option is selected. An Option of 0 needs no stepping. After 30 clicks the loop
        // gives up, and a wrong selection then shows as a differing play line.
        for (int n = 0; n < 30 && play.Option != 0 && session.State().SelectedOption != play.Option;
             ++n) {
            QTest::mouseClick(card, Qt::RightButton);
        }
        // The double click plays the card with the option now selected.
        QTest::mouseDClick(card, Qt::LeftButton);
    }
    QVERIFY(form.Widgets().ScoreButton()->isVisible());
    // The about box is modal too, so the timer must still be running to read and close it; that is
    // why it is stopped only afterwards.
    form.Menu().Info1->trigger();
    answer.stop();

    // The opponent's kind goes to the computer's seat only. The player's seat stays with the
    // standard player, whose choices the loop above made by mouse, and the seed 31 is the deal
    // number given on the command line.
    const std::vector<std::string> expected =
        SelfPlayDeals(31, true,
                      opponent == "beginner" ? PlayerKind::Beginner
                      : opponent == "expert" ? PlayerKind::Expert
                      : opponent == "master" ? PlayerKind::Master
                                             : PlayerKind::Standard);
    QCOMPARE(recorder.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(QString::fromStdString(recorder.lines[i]), QString::fromStdString(expected[i]));
    }
    // If the about box had never been answered, aboutLines would still be empty and this would
    // fail. The deal number is there because SetReplayed was told that one was given.
    QCOMPARE(aboutLines, (QStringList{named, "Deal number: 31"}));
}

// Supplies main(). The test class has Q_OBJECT inside a .cpp file, so the moc output has to be
// included at the end, after the class is defined.
QTEST_MAIN(DealNumberTest)
#include "DealNumberTest.moc"
