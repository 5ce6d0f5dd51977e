// SPDX-License-Identifier: GPL-3.0-or-later
// The match history on a real disk: what holds after each fault the file can meet.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>

#include "platform/MatchRecords.h"

namespace trivo {

// For failure messages: a record by its fields and each hand's figures.
void PrintTo(const MatchRecord& r, std::ostream* os) {
    *os << r.EndedAt << ' ' << r.Level << " to " << r.Target << " deck " << r.DeckStyle << " deal "
        << r.DealNumber << ' ' << r.Score[1] << ':' << r.Score[2] << " result "
        << static_cast<int>(r.Result) << " flags " << r.Replayed << r.Hinted << r.Resumed
        << " network " << r.NetworkId << (r.Hosted ? " hosted" : "");
    for (const HandRecord& h : r.Hands) {
        // Sides are numbered from 1, so index 0 is skipped, as it is for Score above.
        for (int side = 1; side <= 2; ++side) {
            const HandFigures& f = h.Side[side];
            *os << (side == 1 ? " [" : " | ") << f.Points << ' ' << f.Cards << ' ' << f.Coins << ' '
                << f.Seven << f.Prime << ' ' << f.Sweeps << ' ' << f.SevenDealt << ' '
                << f.AcesDealt;
        }
        *os << ']';
    }
}

namespace {

MatchRecord Sample(int n, int hands = 3) {
    // The record depends on n and hands alone, so a test can call Sample again with the same
    // arguments to get the value it expects to read back.
    MatchRecord r;
    r.EndedAt = 1700000000 + n;
    r.Level = n % 2 ? "expert" : "standard";
    r.Target = 16;
    r.DeckStyle = 2;
    // The sum stays past INT64_MAX up to n = 255 and then wraps round: Sample(500) has deal number
    // 244.
    r.DealNumber = 0xFFFFFFFFFFFFFF00ULL + static_cast<std::uint64_t>(n);  // past INT64_MAX
    r.Result = MatchResult::PlayerWon;
    r.Hinted = n % 3 == 0;
    r.Replayed = true;
    r.Score = {0, 9, 16};
    for (int h = 0; h < hands; ++h) {
        HandRecord hand;
        hand.Side[SideComputer] = {3, 22, 6, true, false, 1, false, 2};
        // The last figure runs 0, 1, 2 and round again, which is all that tells one hand from the
        // next, so hands read back in the wrong order make the records unequal.
        hand.Side[SidePlayer] = {2, 18, 4, false, true, 0, true, h % 3};
        r.Hands.push_back(hand);
    }
    return r;
}

// Runs SQL on a file with SQLite itself, as another program (or an older game) would.
void RawSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    // SQLite leaves error null when the statements succeed, and freeing null does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// A small file system of its own, taken down at the end.
struct SmallDisk {
    QByteArray at;
    // Stays false without root or when the mount is refused. The folder is then an ordinary one,
    // so a test has to look at this before it relies on the size limit.
    bool mounted = false;
    SmallDisk(const QString& folder, const char* options) : at(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        mounted = ::geteuid() == 0 && ::mount("tmpfs", at.constData(), "tmpfs", 0, options) == 0;
    }
    ~SmallDisk() {
        // MNT_DETACH takes the mount out of the tree even while a file on it is still open. This
        // runs before the fixture removes dir_, because a SmallDisk is a local of the test body.
        if (mounted) ::umount2(at.constData(), MNT_DETACH);
    }
};

class MatchRecordsOnDisk : public testing::Test {
  protected:
    QTemporaryDir dir_;
    // The "trivo" folder does not exist at first. MatchRecords has to make it, while a test that
    // writes the file by other means makes it beforehand.
    QString File() const { return dir_.filePath("trivo/records.sqlite"); }
};

TEST_F(MatchRecordsOnDisk, KeepsEveryFieldOfAMatchAndItsHands) {
    {
        // The inner scope destroys this object before the file is opened again, so what is
        // compared below was read from the disk and not from memory.
        MatchRecords records(File());
        ASSERT_TRUE(records.IsOpen()) << RecordsFaultText(2, records.TakeFault()).toStdString();
        EXPECT_FALSE(records.TakeFault());
        EXPECT_TRUE(records.AddMatch(Sample(1)));
        // A match without hands has no rows in the hands table and must still be listed.
        EXPECT_TRUE(records.AddMatch(Sample(2, 0)));
        EXPECT_TRUE(records.StoreSuspended("first"));
        // There is room for one suspended match, so "second" takes the place of "first".
        EXPECT_TRUE(records.StoreSuspended("second"));
    }
    MatchRecords again(File());
    EXPECT_EQ(again.Matches(), (std::vector<MatchRecord>{Sample(1), Sample(2, 0)}));
    EXPECT_EQ(again.Suspended(), std::optional<std::string>("second"));
    EXPECT_TRUE(again.DropSuspended());
    EXPECT_FALSE(again.HasSuspended());
    EXPECT_TRUE(again.ResetHistory());
    EXPECT_TRUE(again.Matches().empty());

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(File()).constData(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // WAL mode is recorded in the database file itself, so a separate connection that never asked
    // for it sees it too.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(MatchRecordsOnDisk, AnOlderFileIsBroughtUpToDateWithItsMatches) {
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(dir_.filePath("trivo"));
    // The first version's file, as that game left it: no resumed flag, no stored match.
    RawSql(File(),
           "CREATE TABLE matches(id INTEGER PRIMARY KEY, ended_at INTEGER NOT NULL, level TEXT"
           " NOT NULL, target INTEGER NOT NULL, deck_style INTEGER NOT NULL, deal_number TEXT NOT"
           " NULL, computer_score INTEGER NOT NULL, player_score INTEGER NOT NULL, outcome"
           " INTEGER NOT NULL, replayed INTEGER NOT NULL, hinted INTEGER NOT NULL);"
           "CREATE TABLE hands(match_id INTEGER NOT NULL, hand INTEGER NOT NULL, side INTEGER NOT"
           " NULL, points INTEGER NOT NULL, cards INTEGER NOT NULL, coins INTEGER NOT NULL, seven"
           " INTEGER NOT NULL, prime INTEGER NOT NULL, sweeps INTEGER NOT NULL, seven_dealt"
           " INTEGER NOT NULL, aces_dealt INTEGER NOT NULL, PRIMARY KEY(match_id, hand, side));"
           "INSERT INTO matches VALUES(1, 5, 'standard', 11, 0, '42', 11, 4, 1, 0, 1);"
           "INSERT INTO hands VALUES(1, 1, 2, 4, 19, 6, 1, 0, 2, 1, 3);"
           "PRAGMA application_id=1416784246; PRAGMA user_version=1;");
    MatchRecords records(File());
    ASSERT_TRUE(records.IsOpen());
    EXPECT_FALSE(records.TakeFault());
    const auto matches = records.Matches();
    ASSERT_EQ(matches.size(), 1u);
    // The deal number is kept as text because SQLite integers are signed 64-bit and cannot hold
    // the upper half of the unsigned range.
    EXPECT_EQ(matches[0].DealNumber, 42u);
    EXPECT_TRUE(matches[0].Hinted);
    // The old table has no such column, so the upgrade has to supply a value, and an old match
    // counts as not resumed.
    EXPECT_FALSE(matches[0].Resumed);
    ASSERT_EQ(matches[0].Hands.size(), 1u);
    // The inserted row is match 1, hand 1, side 2, and its last value is the 3 expected here.
    EXPECT_EQ(matches[0].Hands[0].Side[SidePlayer].AcesDealt, 3);
    // The old file had nowhere to put a suspended match, so this succeeds only if the upgrade made
    // a place for it.
    EXPECT_TRUE(records.StoreSuspended("match"));
}

KeptMatch Kept(int n, std::int64_t at) {
    KeptMatch m;
    // The id has the full length and differs only in its last character, so n must stay between 0
    // and 9 for that to be a digit.
    m.Id = std::string(kKeptIdDigits - 1, 'a') + static_cast<char>('0' + n);
    m.OtherName = "Bruno " + std::to_string(n);
    // Odd numbers are kept as guest and even ones as host, so Kept(1) has Host false.
    m.Host = n % 2 == 0;
    m.Target = 21;
    m.HostPoints = n;
    m.GuestPoints = 2 * n;
    m.Hands = n + 1;
    m.HostDeals = n % 3 == 0;
    m.KeptAt = at;
    return m;
}

// The network matches kept to resume: each case keeps some in turn (or writes a row as another
// program might) and reads back what stays, newest first.
TEST_F(MatchRecordsOnDisk, KeptMatchesAreReplacedByIdAndTheOldestGo) {
    struct Case {
        const char* name;
        std::vector<KeptMatch> kept;
        const char* raw;  // SQL run on the file after keeping, or null
        // An entry is named by id and side together, since one file may hold both sides of the
        // same match.
        std::vector<std::pair<std::string, bool>> dropped;  // id, hosted
        std::vector<KeptMatch> expected;
    };
    // Same id and same side as Kept(1) but later and with other points, so the test can tell which
    // of the two stayed.
    KeptMatch again = Kept(1, 300);
    again.HostPoints = 7;
    // Flipping the side of Kept(1) gives an entry with the same id and Host true, which must not
    // replace the original.
    KeptMatch guestSide = Kept(1, 250);
    guestSide.Host = !guestSide.Host;
    // In the case of the sixth, the matches are not kept in order of time: the one from 100 comes
    // second and is still the one to go, so age decides and not the order of writing. In the
    // damaged case 4294967297 is 2^32 + 1, which would pass for 1 if it were cut to 32 bits, and
    // the id in capitals has the same length as the others but is still refused.
    const std::vector<Case> cases = {
        {"one kept", {Kept(1, 100)}, nullptr, {}, {Kept(1, 100)}},
        {"the same id again replaces it",
         {Kept(1, 100), Kept(2, 200), again},
         nullptr,
         {},
         {again, Kept(2, 200)}},
        {"a sixth drops the oldest",
         {Kept(3, 300), Kept(1, 100), Kept(2, 200), Kept(4, 400), Kept(5, 500), Kept(6, 600)},
         nullptr,
         {},
         {Kept(6, 600), Kept(5, 500), Kept(4, 400), Kept(3, 300), Kept(2, 200)}},
        {"the same id kept by the other side is another entry",
         {Kept(1, 100), guestSide},
         nullptr,
         {},
         {guestSide, Kept(1, 100)}},
        {"dropped by id and side",
         {Kept(1, 100), Kept(2, 200), guestSide},
         nullptr,
         {{Kept(1, 0).Id, Kept(1, 0).Host}, {"unknown", true}},
         {guestSide, Kept(2, 200)}},
        {"damaged rows are left out",
         {Kept(1, 100)},
         "INSERT INTO kept_matches VALUES('short', 900, 'X', 1, 21, 0, 0, 0, 0);"
         "INSERT INTO kept_matches VALUES('bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb', 901, 'X', 1, 0, 0,"
         " 0, 0, 0);"
         "INSERT INTO kept_matches VALUES('cccccccccccccccccccccccccccccccc', 902, 'X', 1, 21,"
         " 4294967297, 0, 0, 0);"
         "INSERT INTO kept_matches VALUES('dddddddddddddddddddddddddddddddd', 903, 'X', 1, 21,"
         " 0, -1, 0, 0);"
         "INSERT INTO kept_matches VALUES('EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE', 904, 'X', 1, 21,"
         " 0, 0, 0, 0);",
         {},
         {Kept(1, 100)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder named after it, so two cases with the same name would share a
        // file and disturb each other.
        const QString file = dir_.filePath(QString::fromUtf8(c.name) + "/records.sqlite");
        {
            MatchRecords records(file);
            ASSERT_TRUE(records.IsOpen());
            for (const KeptMatch& m : c.kept) EXPECT_TRUE(records.KeepMatch(m));
        }
        if (c.raw != nullptr) RawSql(file, c.raw);
        MatchRecords records(file);
        // Dropping an id that is not there also counts as success, as the "unknown" entry shows.
        for (const auto& [id, hosted] : c.dropped) EXPECT_TRUE(records.DropKeptMatch(id, hosted));
        EXPECT_EQ(records.KeptMatches(), c.expected);
        // Damaged rows are passed over quietly: they are not reported as a fault of the file.
        EXPECT_FALSE(records.TakeFault());
    }
}

// The second version's file keeps its matches and its stopped match, and gains the table.
TEST_F(MatchRecordsOnDisk, TheSecondVersionGainsTheKeptMatches) {
    QDir().mkpath(dir_.filePath("trivo"));
    {
        // The old file is made by writing a current one and then taking away what the third
        // version added. Sample leaves NetworkId and Hosted at their defaults, so the record loses
        // nothing when those columns go.
        MatchRecords records(File());
        ASSERT_TRUE(records.AddMatch(Sample(1)));
        ASSERT_TRUE(records.StoreSuspended("stopped"));
    }
    // The index is dropped before the columns because SQLite refuses to drop a column that an
    // index uses. Setting user_version back to 2 is what makes the next opening see an older file.
    RawSql(File(),
           "DROP TABLE kept_matches; DROP INDEX matches_network;"
           " ALTER TABLE matches DROP COLUMN network_id; ALTER TABLE matches DROP COLUMN hosted;"
           " PRAGMA user_version=2;");
    MatchRecords records(File());
    ASSERT_TRUE(records.IsOpen());
    EXPECT_FALSE(records.TakeFault());
    EXPECT_EQ(records.Matches(), std::vector<MatchRecord>{Sample(1)});
    EXPECT_EQ(records.Suspended(), std::optional<std::string>("stopped"));
    EXPECT_TRUE(records.KeptMatches().empty());
    EXPECT_TRUE(records.KeepMatch(Kept(1, 100)));
    EXPECT_EQ(records.KeptMatches(), std::vector<KeptMatch>{Kept(1, 100)});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(File()).constData(), &db), SQLITE_OK);
    sqlite3_stmt* v = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &v, nullptr);
    ASSERT_EQ(sqlite3_step(v), SQLITE_ROW);
    // The new number must be in the file itself, or the upgrade would be tried again at the next
    // opening.
    EXPECT_EQ(sqlite3_column_int(v, 0), kRecordsSchemaVersion);
    sqlite3_finalize(v);
    sqlite3_close(db);
}

// A network match side's hands, told apart by their points: `first` and on.
MatchRecord Network(bool hosted, int first, int hands, MatchResult result, bool resumed) {
    MatchRecord r;
    r.EndedAt = 1700000000 + first;
    r.Level = kNetworkLevel;
    r.Target = 21;
    // Every record made here has the same id, so only Hosted tells the two sides' records apart.
    r.NetworkId = std::string(kKeptIdDigits, 'c');
    r.Hosted = hosted;
    r.Result = result;
    r.Resumed = resumed;
    r.Score = {0, first, first + hands};
    for (int h = 0; h < hands; ++h) {
        HandRecord hand;
        // The number goes into one figure of each side, so a lost or misplaced hand shows on both.
        // Network(true, 10, 4, ...) has hands 10, 11, 12 and 13.
        hand.Side[SideComputer].Points = first + h;
        hand.Side[SidePlayer].Cards = first + h;
        r.Hands.push_back(hand);
    }
    return r;
}

// `record` with `hands` before its own.
MatchRecord After(std::vector<HandRecord> hands, MatchRecord record) {
    // Only the hands are joined. Score, time, result and flags stay those of `record`, as the
    // later record is the one that counts.
    hands.insert(hands.end(), record.Hands.begin(), record.Hands.end());
    record.Hands = std::move(hands);
    return record;
}

std::vector<HandRecord> First(const MatchRecord& r, std::size_t n) {
    // n must not be greater than the number of hands, or the range runs past the end.
    return {r.Hands.begin(), r.Hands.begin() + static_cast<std::ptrdiff_t>(n)};
}

// A network match cut off, recorded as abandoned and later resumed: its record on each side
// is one match, which the record of the resumed one replaces with the hands from before the
// cut (the one cut off is dealt again). Each case writes its steps in turn; a step without a
// record resets the history.
TEST_F(MatchRecordsOnDisk, AResumedNetworkMatchReplacesItsEarlierRecord) {
    constexpr auto kLost = MatchResult::Abandoned;
    constexpr auto kWon = MatchResult::PlayerWon;
    // Cut in its fourth hand after three both checked; resumed for two more.
    const MatchRecord cut = Network(true, 10, 4, kLost, false);
    // Holds hands 50 and 51. Written over the cut record with 3 earlier hands, it gives 10, 11,
    // 12, 50, 51, and hand 13 is gone.
    const MatchRecord resumed = Network(true, 50, 2, kWon, true);
    // Cut again in the resumed match's third hand, then resumed to its end.
    const MatchRecord cutAgain = Network(true, 50, 3, kLost, true);
    const MatchRecord last = Network(true, 80, 1, kWon, true);
    // Has the same id as the others but Hosted false, so it stands for the other player's record
    // of the same match.
    const MatchRecord guestCut = Network(false, 30, 4, kLost, false);
    struct Step {
        std::optional<MatchRecord> record;
        // How many hands to keep from the start of the record being replaced. It has no effect
        // when there is no such record.
        int earlierHands = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<MatchRecord> expected;
    };
    // Cut twice runs as follows: cut leaves 10 to 13; cutAgain keeps three of them and gives 10,
    // 11, 12, 50, 51, 52; last keeps five of those and adds 80. The 5 therefore counts hands of
    // the whole joined record, not of the latest part. In the last case both records have an empty
    // network id, and two equal ones must stay two matches.
    const std::vector<Case> cases = {
        {"cut, then resumed to its end",
         {{Sample(1)}, {cut}, {resumed, 3}},
         {Sample(1), After(First(cut, 3), resumed)}},
        {"its earlier record reset: added as it is", {{cut}, {}, {resumed, 3}}, {resumed}},
        {"its earlier record never written: added as it is", {{resumed, 3}}, {resumed}},
        {"cut twice, still one match",
         {{cut}, {cutAgain, 3}, {last, 5}},
         {After(First(cut, 3), After(First(cutAgain, 2), last))}},
        {"the other side's record of it in the same file stays",
         {{cut}, {guestCut}, {resumed, 3}},
         {guestCut, After(First(cut, 3), resumed)}},
        {"a match against the computer is never replaced",
         {{Sample(1)}, {Sample(1)}},
         {Sample(1), Sample(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir_.filePath(QString::fromUtf8(c.name) + "/records.sqlite");
        {
            MatchRecords records(file);
            ASSERT_TRUE(records.IsOpen());
            for (const Step& step : c.steps) {
                EXPECT_TRUE(step.record ? records.AddMatch(*step.record, step.earlierHands)
                                        : records.ResetHistory());
            }
        }
        // Opened anew after the steps, so the replacement has to have reached the file.
        MatchRecords records(file);
        EXPECT_EQ(records.Matches(), c.expected);
        EXPECT_FALSE(records.TakeFault());
    }
}

// A file the game cannot use is put aside whole, and a new one takes its place.
TEST_F(MatchRecordsOnDisk, ADamagedOrForeignFileIsMovedAsideAndANewOneStarted) {
    struct Case {
        const char* name;
        // A part of the new file name, which tells a broken file from a sound one that belongs to
        // another program.
        const char* aside;
        std::function<void(const QString&)> spoil;
    };
    const std::vector<Case> cases = {
        {"not a database", ".damaged-",
         [](const QString& path) {
             // 5000 bytes of 'x' do not start with SQLite's header, so the file fails as a
             // database from the first read.
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(5000, 'x'));
         }},
        {"pages overwritten", ".damaged-",
         [](const QString& path) {
             {
                 // Forty matches of twelve hands make the file big enough to spoil in the middle.
                 // The scope closes it first, so the bytes overwritten below are not put back from
                 // a write-ahead log.
                 MatchRecords records(path);
                 for (int n = 0; n < 40; ++n) records.AddMatch(Sample(n, 12));
             }
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_GT(f.size(), 8 * 4096);
             // Bytes 8192 to 28671 are overwritten. The header at the start stays whole, so the
             // file still looks like a database and the damage has to be found further in.
             f.seek(2 * 4096);
             f.write(QByteArray(5 * 4096, '\x5a'));
         }},
        {"another program's", ".foreign-",
         [](const QString& path) {
             // A sound database, but without the application id that marks the game's own files.
             RawSql(path, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine');");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("trivo"));
        const QString path = dir.filePath("trivo/records.sqlite");
        c.spoil(path);
        QFile original(path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // Read before MatchRecords sees the file, to show below that it was moved without a byte
        // changed.
        const QByteArray bytes = original.readAll();
        original.close();

        MatchRecords records(path);
        const RecordsFault fault = records.TakeFault();
        EXPECT_EQ(fault.kind, RecordsFault::Kind::MovedAside);
        EXPECT_TRUE(fault.movedTo.contains(QString::fromLatin1(c.aside)))
            << fault.movedTo.toStdString();
        QFile aside(fault.movedTo);
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), bytes);
        EXPECT_TRUE(RecordsFaultText(2, fault).contains(fault.movedTo));
        ASSERT_TRUE(records.IsOpen());
        EXPECT_TRUE(records.Matches().empty());
        EXPECT_TRUE(records.AddMatch(Sample(7)));
        EXPECT_EQ(records.Matches().size(), 1u);
    }
}

TEST_F(MatchRecordsOnDisk, AReadOnlyFolderGivesAMessageAndNothingElse) {
    const QString folder = dir_.filePath("ro");
    SmallDisk disk(folder, "size=64k");
    if (disk.mounted) {
        // The file system is mounted writable and only then made read-only, because a read-only
        // mount is what stops root from writing.
        ASSERT_EQ(::mount(nullptr, disk.at.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr),
                  0)
            << std::strerror(errno);
    } else {
        // Root is not held back by permission bits, so the chmod below would prove nothing for it.
        if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere without a mount of its own";
        ASSERT_EQ(::chmod(disk.at.constData(), 0555), 0);
    }
    MatchRecords records(folder + "/trivo/records.sqlite");
    EXPECT_FALSE(records.IsOpen());
    const RecordsFault fault = records.TakeFault();
    // Either kind will do, since the "trivo" folder cannot be created here and the failure may
    // show up before there is a file to call read-only.
    EXPECT_TRUE(fault.kind == RecordsFault::Kind::ReadOnly ||
                fault.kind == RecordsFault::Kind::CannotOpen)
        << RecordsFaultText(2, fault).toStdString();
    EXPECT_FALSE(RecordsFaultText(1, fault).isEmpty());
    EXPECT_FALSE(records.AddMatch(Sample(1)));
    EXPECT_FALSE(records.StoreSuspended("x"));
    EXPECT_TRUE(records.Matches().empty());
}

TEST_F(MatchRecordsOnDisk, AFullDiskLosesOnlyTheMatchThatDidNotFit) {
    const QString folder = dir_.filePath("small");
    SmallDisk disk(folder, "size=256k");
    if (!disk.mounted) GTEST_SKIP() << "a small tmpfs needs root";
    const QString path = folder + "/records.sqlite";
    // Declared after disk, so it is destroyed first and has closed its file before the unmount.
    MatchRecords records(path);
    ASSERT_TRUE(records.IsOpen());
    ASSERT_TRUE(records.AddMatch(Sample(1)));
    {
        QFile filler(folder + "/filler");
        // Without a buffer each write reaches the disk at once, so a short or failed write ends
        // the loop just when the space runs out.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    bool failed = false;
    // The database files may still have room inside them, so some matches can fit after the disk
    // is full. The test goes on until one fails and gives up after 198.
    for (int n = 2; n < 200 && !failed; ++n) failed = !records.AddMatch(Sample(n, 30));
    ASSERT_TRUE(failed) << "the disk never filled";
    EXPECT_EQ(records.TakeFault().kind, RecordsFault::Kind::Full);
    const std::size_t kept = records.Matches().size();
    EXPECT_GE(kept, 1u);

    ASSERT_TRUE(QFile::remove(folder + "/filler"));
    EXPECT_TRUE(records.AddMatch(Sample(500)));
    // Exactly one more than before: the match that failed left nothing behind, and the same object
    // can write again once there is space.
    EXPECT_EQ(records.Matches().size(), kept + 1);
    EXPECT_EQ(records.Matches().front(), Sample(1));
}

// Two copies of the game writing at once: every match of both is kept.
TEST_F(MatchRecordsOnDisk, TwoWritersLoseNothing) {
    { MatchRecords make(File()); }
    constexpr int kEach = 60;
    std::vector<pid_t> children;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Each child opens its own connection, because SQLite connections must not be carried
            // across a fork. It leaves through _exit, which skips the fixture's clean-up, so the
            // folder is not removed while the other copy is writing.
            MatchRecords records(File());
            bool ok = records.IsOpen();
            // The copies use the numbers 0 to 59 and 1000 to 1059.
            for (int n = 0; n < kEach && ok; ++n) ok = records.AddMatch(Sample(copy * 1000 + n));
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    MatchRecords records(File());
    const auto matches = records.Matches();
    ASSERT_EQ(matches.size(), 2u * kEach);
    // A match and its hands go in together, so none may turn up with hands missing when the two
    // copies' writes alternate.
    for (const MatchRecord& m : matches) EXPECT_EQ(m.Hands.size(), 3u);
}

// Killed in the middle of writing a match: the file opens clean, without any of it.
TEST_F(MatchRecordsOnDisk, AKillMidTransactionLeavesNoHalfMatch) {
    {
        MatchRecords records(File());
        ASSERT_TRUE(records.AddMatch(Sample(1)));
    }
    // The child sends one byte through this pipe when its SQL calls have returned, and then waits
    // to be killed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(File()).constData(), &db);
        sqlite3_exec(
            db,
            "BEGIN IMMEDIATE;"
            "INSERT INTO matches VALUES(NULL, 1, 'standard', 11, 0, '9', 0, 0, 0, 0, 0, 0);"
            "INSERT INTO hands SELECT max(id), 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 FROM matches;"
            "PRAGMA wal_checkpoint;",
            nullptr, nullptr, nullptr);
        ::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until that byte comes, so the kill cannot hit the child before it has got that far.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    MatchRecords records(File());
    EXPECT_FALSE(records.TakeFault());
    EXPECT_EQ(records.Matches(), std::vector<MatchRecord>{Sample(1)});
    // The child took the write lock with BEGIN IMMEDIATE, so this write gets through only if the
    // lock went away with it.
    EXPECT_TRUE(records.AddMatch(Sample(2)));
}

}  // namespace
}  // namespace trivo
