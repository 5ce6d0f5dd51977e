// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of what the game offers beyond its eight options (the opponent chosen, the
// screen reader's terse mode, ...), kept in a small file of their own beside the options file,
// so that the options file keeps its eight lines and its format.
//
// The file holds one "key=value" line per setting, in UTF-8, sorted by key. A setting is read
// from the file each time it is asked for and written the moment it changes, through the
// options file's safe save (platform/OptionsOnDisk.h): under the folder's lock the file is
// read as it is then and only the one key changes, so two copies of the game each keep what
// they set, and the file on disk is always whole. Keys the game does not know are kept; a file
// with a line that is not "key=value", or that did not read cleanly, is kept as
// "TrivoExtra.ini.bak" before it is replaced.
#pragma once

#include <QString>

#include "platform/OptionsOnDisk.h"

namespace trivo {

inline constexpr char kExtraSettingsFileName[] = "TrivoExtra.ini";

// The file beside the options file (OptionsFilePath()).
NativePath ExtraSettingsPath();

// The value of `key`, or `fallback` when the file, or the key in it, is missing.
QString ReadExtraSetting(const QString& key, const QString& fallback);
QString ReadExtraSetting(const NativePath& path, const QString& key, const QString& fallback);

// Sets `key` to `value` in the file at once. A key is letters, digits and '-'; a line break in a
// value is stored as a blank, since a value is one line.
SaveFailure WriteExtraSetting(const QString& key, const QString& value);
SaveFailure WriteExtraSetting(const NativePath& path, const QString& key, const QString& value);

}  // namespace trivo
