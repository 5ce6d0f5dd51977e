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
// A save reaches the disk whole or leaves the old file as it was, byte for byte.
//
// What the bytes mean is the options format's business (engine/OptionsFile.h); what the
// values change on screen is the table's (table/OptionsStorage.h).
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>

namespace trivo {

inline constexpr char kOptionsFileName[] = "Trivo.ini";

// The file path by the rule above, from the two folders given.
QString ChooseOptionsFile(const QString& programFolder, const QString& configFolder);
// The user's configuration folder for the game (XDG_CONFIG_HOME or ~/.config, then "Trivo").
QString UserConfigFolder();
// The program's options file, worked out once (at the first call) and kept for the run.
QString OptionsFilePath();

struct OptionsFileBytes {
    // CannotOpen: there is something of that name, but no regular file that could be opened.
    // ReadError: opened, but reading stopped early; bytes holds what was read.
    enum class Status { NoFile, CannotOpen, ReadError, Read };
    Status status = Status::NoFile;
    // Every line cut to the format's line cap; see LineCappedText.
    QByteArray bytes;
};

// The file's bytes, or why there are none. Never waits on a FIFO or a device.
OptionsFileBytes ReadOptionsBytes(const QString& path);

// Why a save failed.
struct SaveFailure {
    enum class Kind {
        None,        // saved
        Folder,      // the folder could not be made
        NotRegular,  // the name belongs to something that is no regular file
        System,      // a system call failed with `error`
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

// Writes text to a new file beside the old one, flushes it to the disk and only then puts it
// in the old one's place; on any failure the old file stays untouched and the new one goes.
// The new file keeps the old one's permissions, unless the owner could not read the old
// one: then, as a file made for the first time, it is readable and writable by its owner
// and readable by others (as the umask allows).
SaveFailure SaveOptionsText(const QString& path, const QByteArray& text,
                            const SaveCalls& calls = SystemSaveCalls());

// The reason for a failed save in the player's words and the game's language (1 Italian,
// else English).
QString SaveFailureReason(int language, const SaveFailure& failure);

// The message of a failed save, in the game's language: where, why, and that the options
// saved before are kept.
QString SaveFailedText(int language, const QString& path, const SaveFailure& failure);

}  // namespace trivo
