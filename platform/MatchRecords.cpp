// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MatchRecords.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace trivo {

namespace {

// "Triv" in ASCII: tells the game's file from another program's SQLite database.
constexpr int kApplicationId = 0x54726976;

// Each step takes a file of the version before it to the next; step n makes version n + 1.
constexpr const char* kMigrations[] = {
    // The first file: the matches and their hands.
    "CREATE TABLE matches("
    " id INTEGER PRIMARY KEY,"
    " ended_at INTEGER NOT NULL,"
    " level TEXT NOT NULL,"
    " target INTEGER NOT NULL,"
    " deck_style INTEGER NOT NULL,"
    " deal_number TEXT NOT NULL,"  // unsigned 64 bits, which an INTEGER column cannot hold
    " computer_score INTEGER NOT NULL,"
    " player_score INTEGER NOT NULL,"
    " outcome INTEGER NOT NULL,"
    " replayed INTEGER NOT NULL,"
    " hinted INTEGER NOT NULL);"
    "CREATE TABLE hands("
    " match_id INTEGER NOT NULL REFERENCES matches(id) ON DELETE CASCADE,"
    " hand INTEGER NOT NULL,"
    " side INTEGER NOT NULL,"
    " points INTEGER NOT NULL, cards INTEGER NOT NULL, coins INTEGER NOT NULL,"
    " seven INTEGER NOT NULL, prime INTEGER NOT NULL, sweeps INTEGER NOT NULL,"
    " seven_dealt INTEGER NOT NULL, aces_dealt INTEGER NOT NULL,"
    " PRIMARY KEY(match_id, hand, side));",
    // Resumed matches, and the match stopped with the window.
    "ALTER TABLE matches ADD COLUMN resumed INTEGER NOT NULL DEFAULT 0;"
    "CREATE TABLE suspended("
    " slot INTEGER PRIMARY KEY CHECK(slot = 1),"
    " saved_at INTEGER NOT NULL,"
    " body TEXT NOT NULL);",
    // Network matches cut off, to be resumed with the same player, and the match each
    // network record is of. Keyed by the side too: two copies of the game on one account
    // share the file.
    "ALTER TABLE matches ADD COLUMN network_id TEXT;"
    "ALTER TABLE matches ADD COLUMN hosted INTEGER NOT NULL DEFAULT 0;"
    "CREATE INDEX matches_network ON matches(network_id, hosted) WHERE network_id IS NOT NULL;"
    "CREATE TABLE kept_matches("
    " match_id TEXT NOT NULL,"
    " kept_at INTEGER NOT NULL,"
    " other_name TEXT NOT NULL,"
    " hosted INTEGER NOT NULL,"
    " target INTEGER NOT NULL,"
    " host_points INTEGER NOT NULL,"
    " guest_points INTEGER NOT NULL,"
    " hands INTEGER NOT NULL,"
    " host_deals INTEGER NOT NULL,"
    " PRIMARY KEY(match_id, hosted));",
};
// The loop in Migrate runs up to kRecordsSchemaVersion and uses the version as an index here, so a
// new step and the raised version number must come together; one without the other does not build.
static_assert(std::size(kMigrations) == kRecordsSchemaVersion);

// A prepared statement, finalised when it goes.
class Statement {
  public:
    // Compiles only the first statement of sql; text that holds several goes through Exec. When it
    // fails, s_ stays null, which sqlite3_finalize accepts, so a failed Statement can be destroyed
    // like any other.
    Statement(sqlite3* db, const char* sql)
        : prepared_(sqlite3_prepare_v2(db, sql, -1, &s_, nullptr)), code_(prepared_) {}
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Tells about the preparation alone and stays true after a Step that failed; Code() has the
    // result of the last step. Parameters are numbered from 1, columns from 0.
    bool Ok() const { return prepared_ == SQLITE_OK; }
    int Code() const { return code_; }
    Statement& Bind(int i, std::int64_t v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    Statement& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite take its own copy at once, so a temporary may be bound:
        // the std::to_string result in AddMatch is gone before Step runs.
        sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    int Step() { return code_ = sqlite3_step(s_); }
    // Needed before a stepped statement is bound again, since SQLite refuses to bind one that was
    // not reset. The result of sqlite3_reset only repeats the error of the last step, which Step
    // has already returned.
    bool Reset() {
        sqlite3_reset(s_);
        return sqlite3_clear_bindings(s_) == SQLITE_OK;
    }
    std::int64_t Int(int i) const { return sqlite3_column_int64(s_, i); }
    std::string Text(int i) const {
        // The text is fetched before its length, because sqlite3_column_bytes then counts the
        // bytes of the UTF-8 form. An SQL NULL comes as a null pointer and is returned as an empty
        // string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s_, i)))
                    : std::string();
    }

  private:
    // Must stay declared before prepared_: members are initialised in this order, and a later "=
    // nullptr" would wipe out the handle that preparing has just stored.
    sqlite3_stmt* s_ = nullptr;
    int prepared_;
    int code_;  // of the latest call
};

// Runs a query that gives one number. A row turns *code into SQLITE_OK; no row leaves SQLITE_DONE
// there and a failure its error, so a caller that tests for SQLITE_OK also catches the missing
// row. The statement is finalised on return and holds no read open behind the caller.
std::int64_t QueryInt(sqlite3* db, const char* sql, int* code) {
    Statement s(db, sql);
    if (!s.Ok()) {
        *code = s.Code();
        return 0;
    }
    *code = s.Step();
    if (*code == SQLITE_ROW) {
        *code = SQLITE_OK;
        return s.Int(0);
    }
    return 0;
}

bool IsDamage(int code) {
    // An extended code keeps its primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Language 1 is Italian; every other number gives the English text.
QString Localised(int language, const char* italian, const char* english) {
    return QString::fromUtf8(language == 1 ? italian : english);
}

}  // namespace

QString DefaultRecordsPath() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, or the history would depend on
    // the folder the game was started from. "/data" gives /data/trivo/records.sqlite, while "data"
    // falls back to the home folder.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/trivo/records.sqlite");
}

QString RecordsFaultText(int language, const RecordsFault& fault) {
    using Kind = RecordsFault::Kind;
    // The reason put into the sentence at the end. None and MovedAside return before that: the
    // first has nothing to say, and after the second a new file may well be recording.
    QString why;
    switch (fault.kind) {
        case Kind::None:
            return {};
        case Kind::MovedAside:
            return Localised(language,
                             "L'archivio delle partite %1 era danneggiato o non è del gioco: è "
                             "stato messo da parte come %2 e ne è stato iniziato uno nuovo.",
                             "The match history %1 was damaged or is not the game's: it has "
                             "been put aside as %2 and a new one started.")
                .arg(fault.path, fault.movedTo);
        case Kind::CannotOpen:
            why = Localised(language, "non si può creare né aprire", "cannot be made or opened");
            break;
        case Kind::ReadOnly:
            why = Localised(language, "non si può scrivere", "cannot be written");
            break;
        case Kind::Full:
            why = Localised(language, "il disco è pieno", "the disk is full");
            break;
        case Kind::Busy:
            why = Localised(language, "è occupato da un'altra copia del gioco",
                            "is held by another copy of the game");
            break;
        case Kind::Other:
            why = fault.detail;
            break;
    }
    // Path and reason are filled in by one call of arg, so a "%2" that happens to stand in the
    // path is not taken for a place to fill.
    return Localised(language,
                     "L'archivio delle partite %1: %2. Il gioco continua; questa partita non "
                     "viene registrata.",
                     "The match history %1: %2. The game goes on; this match is not recorded.")
        .arg(fault.path, why);
}

MatchRecords::MatchRecords(QString path) : path_(std::move(path)) {
    // Open makes the connection and Prepare checks the file and brings it to the current version.
    // Only a file that was moved aside is worth a second try, and there is just one, so a file
    // that keeps failing cannot loop here. After any other failure db_ ends null, and the methods
    // that read or write return early.
    if (Open() && Prepare()) return;
    if (fault_.kind == RecordsFault::Kind::MovedAside) {
        // The old file put aside, a new one in its place; the player hears of the move, or
        // of why the new one failed too.
        const RecordsFault moved = TakeFault();
        if (Open() && Prepare()) {
            fault_ = moved;
            return;
        }
        // TakeFault emptied fault_ before the second try, because Fail keeps the first fault it is
        // given and would have dropped the reason the new file failed.
        if (!fault_) fault_ = moved;
    }
    Close();
}

MatchRecords::~MatchRecords() { Close(); }

void MatchRecords::Close() {
    // _v2: statements still open finish first, then the connection goes.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

RecordsFault MatchRecords::TakeFault() { return std::exchange(fault_, RecordsFault{}); }

// Turns an SQLite code, primary or extended, into the kind of fault the player is told of. `what`
// is used only for codes without a kind of their own, as the start of the detail text.
void MatchRecords::Fail(int code, const char* what) {
    if (fault_) return;  // the first fault explains the rest
    using Kind = RecordsFault::Kind;
    fault_.path = path_;
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
            fault_.kind = Kind::ReadOnly;
            break;
        case SQLITE_FULL:
            fault_.kind = Kind::Full;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            fault_.kind = Kind::Busy;
            break;
        case SQLITE_CANTOPEN:
            fault_.kind = Kind::CannotOpen;
            break;
        default:
            fault_.kind = Kind::Other;
            fault_.detail = QString::fromUtf8(what) + QStringLiteral(": ") +
                            QString::fromUtf8(sqlite3_errstr(code));
    }
}

// Runs one or more statements separated by semicolons and stops at the first that fails. SQLite's
// message is freed unread, as the fault is built from the code.
bool MatchRecords::Exec(const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (code == SQLITE_OK) return true;
    // Without a connection there is no extended code to ask for, so the code sqlite3_exec returned
    // is used.
    Fail(db_ != nullptr ? sqlite3_extended_errcode(db_) : code, "");
    return false;
}

bool MatchRecords::EndWrite(bool ok) {
    if (!ok) {
        // The code is read before the rollback, which would replace it. After some errors, a full
        // disk for one, SQLite may have rolled back by itself and ROLLBACK then fails too; Fail
        // ignores that second fault.
        Fail(sqlite3_extended_errcode(db_), "write");
        Exec("ROLLBACK");
        return false;
    }
    // A COMMIT that fails, on a busy file for example, can leave the transaction open; without the
    // ROLLBACK the next BEGIN on this connection would fail. The comma makes the whole expression
    // false.
    return Exec("COMMIT") || (Exec("ROLLBACK"), false);
}

bool MatchRecords::Open() {
    Close();
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        // mkpath fails on a folder that exists but cannot be entered, as on one not made.
        Fail(QFileInfo(folder).isDir() ? SQLITE_READONLY : SQLITE_CANTOPEN, "");
        return false;
    }
    const QByteArray name = QFile::encodeName(path_);
    const int code = sqlite3_open_v2(name.constData(), &db_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails, and it must be closed as
    // well; the constructor's Close does that.
    if (code != SQLITE_OK) {
        Fail(code, "open");
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // A lock held by another copy of the game is waited for up to this long before a call gives
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db_, static_cast<int>(kBusyWait.count()));
    return true;
}

// Renames the file to "<path>.<why>-<time>", with "-2", "-3" and so on added while that name is
// taken. Only when the rename succeeds is the fault MovedAside, which lets the constructor try
// again; otherwise the old file stays where it is and the history is closed.
void MatchRecords::MoveAside(const char* why) {
    // Closed first, so that this connection is done with the file and its journal before they are
    // renamed.
    Close();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = QStringLiteral("%1.%2-%3").arg(path_, QString::fromLatin1(why), stamp);
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = QStringLiteral("%1.%2-%3-%4").arg(path_, QString::fromLatin1(why), stamp).arg(n);
    if (!QFile::rename(path_, aside)) {
        Fail(SQLITE_READONLY, "");
        return;
    }
    // The journal of the old file belongs to it; left here, it would be played into the new.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString old = path_ + QString::fromLatin1(suffix);
        if (QFileInfo::exists(old)) QFile::rename(old, aside + QString::fromLatin1(suffix));
    }
    fault_ = RecordsFault{RecordsFault::Kind::MovedAside, path_, aside, {}};
}

// The order matters: whether the file can be read, whose it is and whether it is whole are settled
// before the first statement that changes it. A new file has no tables and skips the middle two
// checks.
bool MatchRecords::Prepare() {
    int code = SQLITE_OK;
    // The first read of the header tells a file that is no database at all.
    const std::int64_t tables = QueryInt(db_, "SELECT count(*) FROM sqlite_schema", &code);
    if (IsDamage(code)) {
        MoveAside("damaged");
        return false;
    }
    if (code != SQLITE_OK) {
        Fail(code, "read");
        return false;
    }
    const std::int64_t id = QueryInt(db_, "PRAGMA application_id", &code);
    // A new file has no application id yet, so only one with tables is judged by it. Migrate
    // commits the id together with the first tables, so another copy of the game never sees the
    // tables without the id.
    if (tables > 0 && id != kApplicationId) {
        MoveAside("foreign");
        return false;
    }
    if (tables > 0) {
        // A cheap look at every page's structure; a full integrity check would cost a few
        // milliseconds a thousand matches at every start.
        Statement check(db_, "PRAGMA quick_check");
        // quick_check gives the single row "ok" for a sound file and otherwise one row per
        // problem, so the first row decides. The statement is still alive when MoveAside closes
        // the connection, which sqlite3_close_v2 allows.
        if (!check.Ok() || check.Step() != SQLITE_ROW || check.Text(0) != "ok") {
            if (check.Code() == SQLITE_BUSY) {
                Fail(SQLITE_BUSY, "");
                return false;
            }
            MoveAside("damaged");
            return false;
        }
    }
    // WAL: a reader never waits for a writer, and a match being written when the program is
    // killed is rolled back at the next open.
    const std::int64_t ignored = QueryInt(db_, "PRAGMA journal_mode=WAL", &code);
    static_cast<void>(ignored);
    if (IsDamage(code)) {
        MoveAside("damaged");
        return false;
    }
    if (code != SQLITE_OK) {
        Fail(code, "journal");
        return false;
    }
    // Off by default in SQLite and set for each connection. It has no effect inside a transaction,
    // so it must come before the BEGIN in Migrate.
    if (!Exec("PRAGMA foreign_keys=ON")) return false;
    return Migrate();
}

bool MatchRecords::Migrate() {
    // The write lock is taken before the version is read. If two copies start on a new file, the
    // second waits here and then finds the version already raised, instead of creating the tables
    // twice.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    int code = SQLITE_OK;
    const std::int64_t version = QueryInt(db_, "PRAGMA user_version", &code);
    if (code != SQLITE_OK || version > kRecordsSchemaVersion) {
        Exec("ROLLBACK");
        // A newer game's file: kept as it is, not written to.
        if (code == SQLITE_OK) Fail(SQLITE_READONLY, "");
        return false;
    }
    bool ok = true;
    // A new file has version 0 and runs every step; one at version 1 starts with kMigrations[1].
    // Steps and version number are committed together, so a stop half way leaves the old version
    // with its old tables.
    for (std::int64_t v = version; ok && v < kRecordsSchemaVersion; ++v) ok = Exec(kMigrations[v]);
    if (ok && version < kRecordsSchemaVersion) {
        const std::string set = "PRAGMA user_version=" + std::to_string(kRecordsSchemaVersion) +
                                ";PRAGMA application_id=" + std::to_string(kApplicationId);
        ok = Exec(set.c_str());
    }
    if (!ok) {
        Exec("ROLLBACK");
        return false;
    }
    return Exec("COMMIT");
}

// earlierHands is how many hands of the earlier record still count. If that record has hands 1 to
// 3 and earlierHands is 2, hands 1 and 2 move to the new record, hand 3 is deleted and the hands
// of `r` are numbered from 3.
bool MatchRecords::AddMatch(const MatchRecord& r, int earlierHands) {
    if (!IsOpen() || !Exec("BEGIN IMMEDIATE")) return false;
    // The earlier record of the same network match and side gives its first hands to the new
    // one and goes, in the same transaction: the file holds the match once, before or after,
    // whatever stops the program.
    Statement find(db_,
                   "SELECT id FROM matches WHERE network_id = ? AND hosted = ?"
                   " ORDER BY id DESC LIMIT 1");
    Statement match(db_,
                    "INSERT INTO matches(ended_at, level, target, deck_style, deal_number,"
                    " computer_score, player_score, outcome, replayed, hinted, resumed,"
                    " network_id, hosted) VALUES(?,?,?,?,?,?,?,?,?,?,?,NULLIF(?,''),?)");
    Statement carry(db_, "UPDATE hands SET match_id = ? WHERE match_id = ? AND hand <= ?");
    Statement carried(db_, "SELECT count(DISTINCT hand) FROM hands WHERE match_id = ?");
    Statement dropHands(db_,
                        "DELETE FROM hands WHERE match_id IN (SELECT id FROM matches"
                        " WHERE network_id = ? AND hosted = ? AND id <> ?)");
    Statement drop(db_, "DELETE FROM matches WHERE network_id = ? AND hosted = ? AND id <> ?");
    Statement hand(db_, "INSERT INTO hands VALUES(?,?,?,?,?,?,?,?,?,?,?)");
    // All statements are prepared before any is run, so one that does not compile fails the call
    // before a row has changed.
    bool ok = find.Ok() && match.Ok() && carry.Ok() && carried.Ok() && dropHands.Ok() &&
              drop.Ok() && hand.Ok();
    std::int64_t earlier = 0;
    if (ok && !r.NetworkId.empty()) {
        // Must run before the insert: the search takes the highest id and would otherwise find the
        // new record itself.
        const int code = find.Bind(1, r.NetworkId).Bind(2, r.Hosted).Step();
        ok = code == SQLITE_ROW || code == SQLITE_DONE;
        if (code == SQLITE_ROW) earlier = find.Int(0);
    }
    if (ok) {
        // The deal number goes in as decimal text. An empty network id becomes NULL through
        // NULLIF, so local matches stay out of the partial index and are never matched by
        // "network_id = ?".
        match.Bind(1, r.EndedAt)
            .Bind(2, r.Level)
            .Bind(3, r.Target)
            .Bind(4, r.DeckStyle)
            .Bind(5, std::to_string(r.DealNumber))
            .Bind(6, r.Score[SideComputer])
            .Bind(7, r.Score[SidePlayer])
            .Bind(8, static_cast<std::int64_t>(r.Result))
            .Bind(9, r.Replayed)
            .Bind(10, r.Hinted)
            .Bind(11, r.Resumed)
            .Bind(12, r.NetworkId)
            .Bind(13, r.Hosted);
        ok = match.Step() == SQLITE_DONE;
    }
    // Read before any hand is inserted, since each insert changes the last row id. After a failed
    // insert the value means nothing, but every use below depends on ok.
    const std::int64_t id = sqlite3_last_insert_rowid(db_);
    std::int64_t first = 1;  // the number of the record's first hand
    if (ok && earlier != 0 && earlierHands > 0) {
        // The new match row exists by now, as the foreign key demands of the hands moved to it.
        // The hands are then counted, not assumed: if the earlier record had only one of the two
        // expected, numbering goes on at 2 without a gap. DISTINCT is needed because a hand has a
        // row for each side.
        ok = carry.Bind(1, id).Bind(2, earlier).Bind(3, earlierHands).Step() == SQLITE_DONE &&
             carried.Bind(1, id).Step() == SQLITE_ROW;
        if (ok) first += carried.Int(0);
    }
    if (ok && !r.NetworkId.empty()) {
        // Runs after the carried hands have changed owner, so only those left behind are deleted.
        // "id <> ?" spares the new record.
        ok = dropHands.Bind(1, r.NetworkId).Bind(2, r.Hosted).Bind(3, id).Step() == SQLITE_DONE &&
             drop.Bind(1, r.NetworkId).Bind(2, r.Hosted).Bind(3, id).Step() == SQLITE_DONE;
    }
    for (std::size_t n = 0; ok && n < r.Hands.size(); ++n) {
        for (int side = SideComputer; ok && side <= SidePlayer; ++side) {
            const HandFigures& f = r.Hands[n].Side[side];
            hand.Reset();
            hand.Bind(1, id)
                .Bind(2, first + static_cast<std::int64_t>(n))
                .Bind(3, side)
                .Bind(4, f.Points)
                .Bind(5, f.Cards)
                .Bind(6, f.Coins)
                .Bind(7, f.Seven)
                .Bind(8, f.Prime)
                .Bind(9, f.Sweeps)
                .Bind(10, f.SevenDealt)
                .Bind(11, f.AcesDealt);
            ok = hand.Step() == SQLITE_DONE;
        }
    }
    return EndWrite(ok);
}

std::vector<MatchRecord> MatchRecords::Matches() {
    std::vector<MatchRecord> out;
    if (!IsOpen()) return out;
    // One read transaction, so that a match written meanwhile is seen whole or not at all.
    if (!Exec("BEGIN")) return out;
    Statement matches(db_,
                      "SELECT id, ended_at, level, target, deck_style, deal_number,"
                      " computer_score, player_score, outcome, replayed, hinted, resumed,"
                      " coalesce(network_id, ''), hosted FROM matches ORDER BY id");
    Statement hands(db_,
                    "SELECT match_id, hand, side, points, cards, coins, seven, prime, sweeps,"
                    " seven_dealt, aces_dealt FROM hands ORDER BY match_id, hand, side");
    // ids[i] is the row id of out[i]; the record itself does not hold it, and the hands below are
    // matched through it.
    std::vector<std::int64_t> ids;
    while (matches.Ok() && matches.Step() == SQLITE_ROW) {
        MatchRecord r;
        ids.push_back(matches.Int(0));
        r.EndedAt = matches.Int(1);
        r.Level = matches.Text(2);
        r.Target = static_cast<std::int32_t>(matches.Int(3));
        r.DeckStyle = static_cast<std::int32_t>(matches.Int(4));
        // Parsed as unsigned from text, as a deal number may be above what SQLite's signed 64-bit
        // integers hold.
        r.DealNumber = std::strtoull(matches.Text(5).c_str(), nullptr, 10);
        r.Score[SideComputer] = static_cast<std::int32_t>(matches.Int(6));
        r.Score[SidePlayer] = static_cast<std::int32_t>(matches.Int(7));
        r.Result = static_cast<MatchResult>(matches.Int(8));
        r.Replayed = matches.Int(9) != 0;
        r.Hinted = matches.Int(10) != 0;
        r.Resumed = matches.Int(11) != 0;
        r.NetworkId = matches.Text(12);
        r.Hosted = matches.Int(13) != 0;
        out.push_back(std::move(r));
    }
    // Both lists in id order: one walk matches the hands to their matches.
    std::size_t at = 0;
    while (hands.Ok() && hands.Step() == SQLITE_ROW) {
        const std::int64_t id = hands.Int(0);
        while (at < ids.size() && ids[at] < id) ++at;
        // A hand whose match is not in the list is passed over. With ids 3 and 7, a hand of match
        // 5 leaves `at` on 7 and is skipped, and the hands of 7 still find their match.
        if (at == ids.size() || ids[at] != id) continue;
        auto& list = out[at].Hands;
        const auto n = static_cast<std::size_t>(hands.Int(1));
        const auto side = static_cast<int>(hands.Int(2));
        if (n < 1 || side < SideComputer || side > SidePlayer) continue;
        // Hands are numbered from 1 and kept from index 0. The first row of a hand makes room for
        // it, and the row of the other side finds the place already there.
        if (list.size() < n) list.resize(n);
        HandFigures& f = list[n - 1].Side[side];
        f.Points = static_cast<std::int32_t>(hands.Int(3));
        f.Cards = static_cast<std::int32_t>(hands.Int(4));
        f.Coins = static_cast<std::int32_t>(hands.Int(5));
        f.Seven = hands.Int(6) != 0;
        f.Prime = hands.Int(7) != 0;
        f.Sweeps = static_cast<std::int32_t>(hands.Int(8));
        f.SevenDealt = hands.Int(9) != 0;
        f.AcesDealt = static_cast<std::int32_t>(hands.Int(10));
    }
    const int code = hands.Code();
    Exec("COMMIT");
    // SQLITE_DONE is the normal end of the rows. After an error the fault is recorded and what was
    // read until then is still returned.
    if (code != SQLITE_DONE && code != SQLITE_OK) Fail(code, "read");
    return out;
}

bool MatchRecords::ResetHistory() {
    // The ROLLBACK is reached only once BEGIN has succeeded. Hands go before the matches they
    // refer to; the suspended match and the kept network matches are left alone.
    return IsOpen() && Exec("BEGIN IMMEDIATE") &&
           ((Exec("DELETE FROM hands; DELETE FROM matches") && Exec("COMMIT")) ||
            (Exec("ROLLBACK"), false));
}

bool MatchRecords::StoreSuspended(const std::string& body) {
    if (!IsOpen()) return false;
    // The slot is always 1, so a new body replaces the old one and the table never has more than
    // one row. A single statement is a transaction of its own, so a failure leaves the earlier
    // body in place.
    Statement s(db_, "INSERT OR REPLACE INTO suspended VALUES(1, ?, ?)");
    if (!s.Ok()) {
        Fail(s.Code(), "write");
        return false;
    }
    s.Bind(1, QDateTime::currentSecsSinceEpoch()).Bind(2, body);
    if (s.Step() == SQLITE_DONE) return true;
    Fail(sqlite3_extended_errcode(db_), "write");
    return false;
}

std::optional<std::string> MatchRecords::Suspended() {
    if (!IsOpen()) return std::nullopt;
    Statement s(db_, "SELECT body FROM suspended WHERE slot = 1");
    // A stored empty body comes back as an empty string, which is not the same as nullopt, so
    // HasSuspended is true for it.
    if (s.Ok() && s.Step() == SQLITE_ROW) return s.Text(0);
    return std::nullopt;
}

bool MatchRecords::HasSuspended() { return Suspended().has_value(); }

// Also true when nothing was suspended, since deleting no rows is no error.
bool MatchRecords::DropSuspended() { return IsOpen() && Exec("DELETE FROM suspended"); }

bool MatchRecords::KeepMatch(const KeptMatch& m) {
    if (!IsOpen() || !Exec("BEGIN IMMEDIATE")) return false;
    // A match kept before under the same id and side is replaced. The new row gets a higher rowid,
    // which is what lets the trim put the one written last first among equal times.
    Statement keep(db_, "INSERT OR REPLACE INTO kept_matches VALUES(?,?,?,?,?,?,?,?,?)");
    // The newest by time, and of one time the one written last.
    Statement trim(db_,
                   "DELETE FROM kept_matches WHERE rowid NOT IN (SELECT rowid FROM kept_matches"
                   " ORDER BY kept_at DESC, rowid DESC LIMIT ?)");
    bool ok = keep.Ok() && trim.Ok();
    if (ok) {
        keep.Bind(1, m.Id)
            .Bind(2, m.KeptAt)
            .Bind(3, m.OtherName)
            .Bind(4, m.Host)
            .Bind(5, m.Target)
            .Bind(6, m.HostPoints)
            .Bind(7, m.GuestPoints)
            .Bind(8, m.Hands)
            .Bind(9, m.HostDeals);
        ok = keep.Step() == SQLITE_DONE;
    }
    // In the same transaction as the insert, so the table is never seen above its limit. The order
    // is by KeptAt, so a match kept with an old time can be the one that goes.
    if (ok) ok = trim.Bind(1, kMostKeptMatches).Step() == SQLITE_DONE;
    return EndWrite(ok);
}

std::vector<KeptMatch> MatchRecords::KeptMatches() {
    std::vector<KeptMatch> out;
    if (!IsOpen()) return out;
    Statement s(db_,
                "SELECT match_id, kept_at, other_name, hosted, target, host_points, guest_points,"
                " hands, host_deals FROM kept_matches ORDER BY kept_at DESC, rowid DESC");
    while (s.Ok() && s.Step() == SQLITE_ROW) {
        KeptMatch m;
        m.Id = s.Text(0);
        m.KeptAt = s.Int(1);
        m.OtherName = s.Text(2);
        m.Host = s.Int(3) != 0;
        // Read wide and checked, so a value another program wrote cannot wrap into range.
        const auto narrow = [](std::int64_t v) {
            // A plain cast would turn 4294967297 into 1, a believable score. Here anything outside
            // 0 to kMostKeptPoints becomes -1 and is left to IsPlausible.
            return v < 0 || v > kMostKeptPoints ? -1 : static_cast<std::int32_t>(v);
        };
        m.Target = narrow(s.Int(4));
        m.HostPoints = narrow(s.Int(5));
        m.GuestPoints = narrow(s.Int(6));
        m.Hands = narrow(s.Int(7));
        m.HostDeals = s.Int(8) != 0;
        // A row that does not pass is left out of the list but stays in the file.
        if (IsPlausible(m)) out.push_back(std::move(m));
    }
    if (s.Code() != SQLITE_DONE) Fail(s.Code(), "read");
    return out;
}

bool MatchRecords::DropKeptMatch(const std::string& id, bool hosted) {
    if (!IsOpen()) return false;
    // Both parts of the key are needed: when two copies on one account play each other, the file
    // holds the match once as host and once as guest, and only one of them is to go. A match that
    // is not there counts as dropped.
    Statement s(db_, "DELETE FROM kept_matches WHERE match_id = ? AND hosted = ?");
    if (s.Ok() && s.Bind(1, id).Bind(2, hosted).Step() == SQLITE_DONE) return true;
    Fail(sqlite3_extended_errcode(db_), "write");
    return false;
}

}  // namespace trivo
