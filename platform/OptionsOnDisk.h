// SPDX-License-Identifier: GPL-3.0-or-later
// The options file on disk: where it lives, reading its bytes and saving new ones safely.
//
// An installed copy (platform/InstallLayout.h) uses only "Trivo.ini" in the user's
// configuration folder, so that a run as root never writes under the prefix and no file there
// can stand in for every user's own. Any other copy (a build folder, an unpacked folder) uses
// the one in the program's folder when that folder holds one; else the one in the user's
// configuration folder when that exists; with neither, the program's folder when it is
// writable, else the user's configuration folder. One path serves reading at start and saving
// at the end, so options saved in one run are the ones the next run reads.
//
// Only regular files are read or replaced (a symbolic link to one is fine): a FIFO, a device
// or a folder of that name reads as an unreadable file and is never written to or replaced.
// A save replaces only a file the running user owns and can read, and keeps its permissions.
// Every link on the way to it, in the folders as well as the last one, is followed only when
// the running user or root made it (and its target exists), and the link stays a link; the
// folders are then opened one by one without following any link, so that none put there
// meanwhile counts. Root saves only into a folder of root's, and takes its configuration
// folder only from a HOME (or XDG_CONFIG_HOME) of root's. A save reaches the disk whole or
// leaves the old file as it was, byte for byte; no temporary file outlives it. Saves of two copies
// of the game take turns: each holds an exclusive lock on the file's folder from reading the file
// as it is to putting the new one in its place.
//
// What the bytes mean is the options format's business (engine/OptionsFile.h); what the
// values change on screen is the table's (table/OptionsStorage.h).
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <iosfwd>

namespace trivo {

inline constexpr char kOptionsFileName[] = "Trivo.ini";

// A path as the system's bytes, which need not be UTF-8: the options file's path goes from the
// program's own path to open() and rename() unchanged, so that a folder whose name is in
// another encoding is read and saved like any other. Text converts by QFile::encodeName.
class NativePath {
  public:
    NativePath() = default;
    NativePath(const QString& path) : bytes_(QFile::encodeName(path)) {}  // NOLINT(implicit)
    NativePath(const char* path) : bytes_(path) {}                        // NOLINT(implicit)
    static NativePath FromBytes(QByteArray bytes);

    const QByteArray& Bytes() const { return bytes_; }
    const char* c_str() const { return bytes_.constData(); }
    bool IsEmpty() const { return bytes_.isEmpty(); }
    // `name` inside this folder.
    NativePath Child(const QByteArray& name) const;
    // For the player's eyes only: bytes that are not UTF-8 show as U+FFFD.
    QString Shown() const { return QFile::decodeName(bytes_); }

    friend bool operator==(const NativePath&, const NativePath&) = default;

  private:
    QByteArray bytes_;
};
void PrintTo(const NativePath& path, std::ostream* out);

// The file path by the rule above, from the two folders given.
NativePath ChooseOptionsFile(const NativePath& programFolder, const NativePath& configFolder);
// The user's configuration folder for the game: "Trivo" in XDG_CONFIG_HOME when that is an
// absolute path (a relative one is ignored, as the XDG base directory rules say), else in
// ~/.config; without HOME, the home of the user database. Running as root, a folder that is
// not root's does not count (the next one is taken); `passedOver`, when given, gets the first
// folder left out so.
NativePath UserConfigFolder(QByteArray* passedOver = nullptr);
// The folder of the running program, from the system's own record of it.
NativePath ProgramFolder();
// The program's options file, worked out once (at the first call) and kept for the run.
NativePath OptionsFilePath();

struct OptionsFileBytes {
    // CannotOpen: there is something of that name, but no regular file that could be opened.
    // ReadError: opened, but reading stopped early; bytes holds what was read.
    enum class Status { NoFile, CannotOpen, ReadError, Read };
    Status status = Status::NoFile;
    // Every line cut to the format's line cap; see LineCappedText.
    QByteArray bytes;
};

// The file's bytes, or why there are none. Never waits on a FIFO or a device.
OptionsFileBytes ReadOptionsBytes(const NativePath& path);

// Removes the temporary files that saves of `path` killed half-way left beside its target,
// when no save is under way there (the folder's lock is free); never waits. At start-up, so
// that they go even when no later run saves.
void RemoveStaleSaveFiles(const NativePath& path);

// Why a save failed.
struct SaveFailure {
    enum class Kind {
        None,           // saved
        Folder,         // the folder could not be made
        NotRegular,     // the name belongs to something that is no regular file
        NotOwner,       // the file, or a link on the way to it, belongs to another user
        DanglingLink,   // the name is a link to nothing
        Unreadable,     // the file there cannot be read, so it is not replaced
        ForeignFolder,  // running as root, the file's folder is another user's
        Busy,           // another copy of the game held the lock the whole time allowed
        System,         // a system call failed with `error`
    };
    Kind kind = Kind::None;
    int error = 0;  // errno, for Kind::System
    explicit operator bool() const { return kind != Kind::None; }
};

// The system calls of a save that can fail on a sound file system, replaceable so that
// tests can make them fail. They behave as the calls of the same names.
struct SaveCalls {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
};
SaveCalls SystemSaveCalls();

// What a save puts in the file's place, worked out from the file as it is then.
struct OptionsSave {
    QByteArray text;
    // Keep the old bytes as "Trivo.ini.bak" beside it first (a file that did not read
    // cleanly, so that nothing of it is lost).
    bool keepOldAsBackup = false;
};
using ComposeOptions = std::function<OptionsSave(const OptionsFileBytes& fileNow)>;

// Under the folder's lock: reads the file as it is now, asks `compose` what to write, keeps a
// backup if asked, writes the text to a new file beside the old one, flushes it to the disk
// and only then puts it in the old one's place; on any failure the old file stays untouched
// and the new one goes. The new file keeps the old one's permissions; a file made for the
// first time is readable and writable by its owner and readable by others (as the umask
// allows).
SaveFailure SaveOptions(const NativePath& path, const ComposeOptions& compose,
                        const SaveCalls& calls = SystemSaveCalls());
// The same, writing `text` whatever the file holds now.
SaveFailure SaveOptionsText(const NativePath& path, const QByteArray& text,
                            const SaveCalls& calls = SystemSaveCalls());

// The reason for a failed save in the player's words and the game's language (1 Italian,
// else English).
QString SaveFailureReason(int language, const SaveFailure& failure);

// The message of a failed save, in the game's language: where, why, and that the options
// saved before are kept.
QString SaveFailedText(int language, const NativePath& path, const SaveFailure& failure);

}  // namespace trivo
