// SPDX-License-Identifier: GPL-3.0-or-later
// The player's record on disk: every finished or abandoned match with its hands, and the one
// match stopped with the window, in a SQLite database of the user's own
// ($XDG_DATA_HOME/trivo/records.sqlite, else ~/.local/share/trivo/records.sqlite).
//
// Each match is written in one transaction, so a match is in the file whole or not at all,
// whatever stops the program. The file is in WAL mode, and a writer waits for another copy of
// the game that is writing (up to kBusyWait) rather than failing, so two copies lose nothing.
// The file carries the game's application id and a schema version; an older version is
// brought up to date step by step. A file that is damaged, that SQLite does not read, or
// that belongs to another program is moved aside (its name gains ".damaged" or ".foreign"
// and the time) and a new one is started. No fault stops the game: a folder that cannot be
// written, a full disk or a file still held by another copy leaves a message to show and
// the game goes on without its record. Beside them, a few network matches cut off for good,
// which both sides can resume; a network match resumed and ended takes the place of its
// earlier record, so it is one match in the figures.
#pragma once

#include <QString>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/KeptMatch.h"
#include "engine/MatchRecord.h"

struct sqlite3;

namespace trivo {

inline constexpr int kRecordsSchemaVersion = 3;
inline constexpr std::chrono::milliseconds kBusyWait{10000};

struct RecordsFault {
    enum class Kind {
        None,
        MovedAside,  // damaged or foreign: kept as `movedTo`, a new file started
        CannotOpen,  // the folder or the file cannot be made or opened
        ReadOnly,    // the file or its folder may not be written
        Full,        // the disk is full
        Busy,        // another copy held the file longer than kBusyWait
        Other,       // SQLite's own words in `detail`
    };
    Kind kind = Kind::None;
    QString path;
    QString movedTo;
    QString detail;
    explicit operator bool() const { return kind != Kind::None; }
};

// The message for the player in the game's language (1 Italian, else English).
QString RecordsFaultText(int language, const RecordsFault& fault);

// The file the game uses: in XDG_DATA_HOME when that is an absolute path, else ~/.local/share.
QString DefaultRecordsPath();

class MatchRecords {
  public:
    // Opens the file, making the folder and the file when needed. Never throws: a fault is
    // kept for TakeFault, and without a file every call below does nothing and fails.
    explicit MatchRecords(QString path);
    ~MatchRecords();
    MatchRecords(const MatchRecords&) = delete;
    MatchRecords& operator=(const MatchRecords&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    const QString& Path() const { return path_; }
    // The fault since the last call (the first one kept), and clears it.
    RecordsFault TakeFault();

    // One match, its hands with it, in one transaction. A network match replaces the
    // record of the same match and side, if there is one (it was cut off, kept and resumed):
    // the first `earlierHands` hands of that record, those played before the cut, come
    // before the record's own. Without that record it is added as it is.
    bool AddMatch(const MatchRecord& record, int earlierHands = 0);
    // Every match, oldest first.
    std::vector<MatchRecord> Matches();
    bool ResetHistory();

    // The match stopped with the window: one at most; storing replaces it.
    bool StoreSuspended(const std::string& body);
    std::optional<std::string> Suspended();
    bool HasSuspended();
    bool DropSuspended();

    // Network matches cut off for good, to go on with later: keeping one replaces the entry
    // of the same id and side (hosted or not), and the oldest go beyond kMostKeptMatches. Newest
    // first; a row that is no plausible kept match is left out (and stays, harmless, until it is
    // the oldest).
    bool KeepMatch(const KeptMatch& match);
    std::vector<KeptMatch> KeptMatches();
    bool DropKeptMatch(const std::string& id, bool hosted);

  private:
    bool Open();
    void Close();
    bool Prepare();
    bool Migrate();
    void MoveAside(const char* why);
    void Fail(int code, const char* what);
    bool Exec(const char* sql);
    // Ends a write transaction begun with BEGIN IMMEDIATE: committed when every step went
    // well, else rolled back with the fault noted; false unless it committed.
    bool EndWrite(bool ok);

    QString path_;
    sqlite3* db_ = nullptr;
    RecordsFault fault_;
};

}  // namespace trivo
