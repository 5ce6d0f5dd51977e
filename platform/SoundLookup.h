// SPDX-License-Identifier: GPL-3.0-or-later
// Where a sound named without a folder is found.
#pragma once

#include <QString>

#include "platform/OptionsOnDisk.h"

namespace trivo {

// The path of `file` in workDir, else in programDir, else in the data folder an installed copy
// keeps its sounds in (share/trivo under the installation prefix, found from programDir, so any
// prefix works); for an installed copy (platform/InstallLayout.h) only in that data folder.
// Empty when none of them holds such a file. Only the file's own name counts: any folder part
// is dropped, so a name can never reach outside those folders. The folders and the path found
// are the system's bytes, as the options file's are: a folder whose name is not UTF-8 still
// holds the game's sounds.
NativePath LocateSoundFile(const QString& file, const NativePath& workDir,
                           const NativePath& programDir);
// The working folder, as the system's bytes.
NativePath WorkingFolder();

}  // namespace trivo
