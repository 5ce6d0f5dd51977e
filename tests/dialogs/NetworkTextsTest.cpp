// SPDX-License-Identifier: GPL-3.0-or-later
// The sentences of network play: every reason a match ends and every way a connection fails
// has its own sentence in both languages, and the texts with blanks to fill have the same
// blanks in both.
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "dialogs/NetworkTexts.h"

using namespace trivo;
using net::EndReason;
using Failure = net::PeerLink::Failure;

namespace {

constexpr int kItalian = 1;
constexpr int kEnglish = 2;

// Both languages present, different from each other, and each sentence its own within a
// language (two reasons told alike would not say what happened).
template <typename Enum, typename Text>
void CheckEveryValue(Enum last, Text text) {
    QSet<QString> seen[2];
    for (int value = 0; value <= static_cast<int>(last); ++value) {
        const auto id = static_cast<Enum>(value);
        const QString italian = text(id, kItalian);
        const QString english = text(id, kEnglish);
        QVERIFY2(!italian.isEmpty() && !english.isEmpty(), qPrintable(QString::number(value)));
        QVERIFY2(italian != english, qPrintable(english));
        QVERIFY2(!seen[0].contains(italian), qPrintable(italian));
        QVERIFY2(!seen[1].contains(english), qPrintable(english));
        seen[0].insert(italian);
        seen[1].insert(english);
        QVERIFY2(english.endsWith(QLatin1Char('.')), qPrintable(english));
    }
}

QSet<QString> Blanks(const QString& text) {
    QSet<QString> blanks;
    static const QRegularExpression blank(QStringLiteral("%[0-9]"));
    for (const auto& match : blank.globalMatch(text)) blanks.insert(match.captured());
    return blanks;
}

}  // namespace

class NetworkTextsTest : public QObject {
    Q_OBJECT

  private slots:
    void everyEndReasonHasItsSentence() { CheckEveryValue(EndReason::UnknownMatch, EndReasonText); }

    void everyEndReasonHasItsName() {
        CheckEveryValue(EndReason::UnknownMatch, [](EndReason why, int language) {
            // A name, not a sentence: it goes inside one.
            return EndReasonName(why, language) + QLatin1Char('.');
        });
        const QString found = PeerDetectedText(EndReason::StackedDeck, kEnglish);
        QVERIFY2(found.contains(QStringLiteral("a stacked deck")), qPrintable(found));
        QVERIFY(PeerDetectedText(EndReason::StackedDeck, kItalian)
                    .contains(QStringLiteral("un mazzo truccato")));
    }

    void everyFailureHasItsSentence() { CheckEveryValue(Failure::Closed, FailureText); }

    void detectedDeviationsNameWhatWasDetected() {
        // The player is told the deviation itself, not only that something went wrong.
        const struct {
            EndReason why;
            const char* english;
            const char* italian;
        } cases[] = {
            {EndReason::StackedDeck, "stacked", "truccato"},
            {EndReason::RepeatedCard, "repeated card", "carta ripetuta"},
            {EndReason::WrongReveal, "wrong reveal", "rivelazione sbagliata"},
            {EndReason::ReplayedMessage, "replayed", "ripetuto"},
            {EndReason::ReorderedMessage, "out of order", "fuori ordine"},
            {EndReason::OutOfTurnPlay, "out of turn", "fuori turno"},
            {EndReason::IllegalPlay, "rules forbid", "regole vietano"},
        };
        for (const auto& c : cases) {
            QVERIFY2(EndReasonText(c.why, kEnglish).contains(QLatin1String(c.english)), c.english);
            QVERIFY2(EndReasonText(c.why, kItalian).contains(QLatin1String(c.italian)), c.italian);
        }
    }

    void bothLanguagesFillTheSameBlanks() {
        for (int value = 0; value <= static_cast<int>(kLastNetText); ++value) {
            const auto id = static_cast<NetText>(value);
            const QString italian = NetworkText(id, kItalian);
            const QString english = NetworkText(id, kEnglish);
            QVERIFY2(!italian.isEmpty() && !english.isEmpty(), qPrintable(QString::number(value)));
            QCOMPARE(Blanks(italian), Blanks(english));
        }
        // The lost connection names who is waited for.
        QCOMPARE(NetworkText(NetText::Interrupted, kEnglish).arg(QStringLiteral("Anna")),
                 QStringLiteral("The connection is lost: waiting for Anna (up to a minute)."));
    }

    void theOtherNameIsShownWholeAndShort() {
        const struct {
            const char* sent;
            const char* shown;
        } cases[] = {
            {"Bruno", "Bruno"},
            {"  Anna\t\n", "Anna"},
            {"Massimiliano", "Massimil"},
            {"", "?"},
            {"\x01\x02", "?"},
            // Seven letters and an emoji (two UTF-16 units): the emoji goes whole.
            {"Gabriel\xF0\x9F\x83\x8F", "Gabriel"},
            {"Gabi\xF0\x9F\x83\x8F", "Gabi\xF0\x9F\x83\x8F"},
        };
        for (const auto& c : cases) QCOMPARE(ShownPeerName(c.sent), std::string(c.shown));
    }
};

QTEST_MAIN(NetworkTextsTest)
#include "NetworkTextsTest.moc"
