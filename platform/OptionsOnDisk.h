// The options file on disk: where it lives, reading its bytes and saving new ones safely.
//
// The file is "Trivo.ini" in the program's folder when that folder is writable or already
// holds the file (a copy of the game carried on a stick keeps its options with it); otherwise
// it lives in the user's configuration folder. Reading and writing follow the same rule.
// What the bytes mean is the options format's business (engine/OptionsFile.h); what the
// values change on screen is the table's (table/OptionsStorage.h).
#pragma once

#include <QByteArray>
#include <QString>

namespace trivo {

inline constexpr char kOptionsFileName[] = "Trivo.ini";

// The file path by the rule above, from the two folders given.
QString ChooseOptionsFile(const QString& programFolder, const QString& configFolder);
// The program's options file, worked out once (at the first call) and kept for the run.
QString OptionsFilePath();

struct OptionsFileBytes {
    // ReadError: opened, but reading stopped early; bytes holds what was read.
    enum class Status { NoFile, CannotOpen, ReadError, Read };
    Status status = Status::NoFile;
    QByteArray bytes;
};

// The file's bytes, or why there are none.
OptionsFileBytes ReadOptionsBytes(const QString& path);

// Replaces the file by text only once the new one is complete. Returns an empty string on
// success, else the reason in the player's terms.
QString SaveOptionsText(const QString& path, const QByteArray& text);

// The message of a failed save, in the game's language (1 Italian, else English).
QString SaveFailedText(int language, const QString& path, const QString& reason);

}  // namespace trivo
