// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the running program is an installed copy, and where such a copy keeps its data.
//
// An installed copy lies in its installation's program folder ("bin" or "games", or the one
// this build installs into) with the installation's data folder, share/trivo, beside that
// folder, as `cmake --install` and the Debian package lay it out. Such a copy belongs to the
// system or to a prefix shared by every run: it writes nothing under the prefix (its options
// live in the user's configuration folder) and reads its sounds from its data folder only. A
// copy in its build folder or in any unpacked folder has no data folder beside it and keeps
// its files beside itself.
#pragma once

#include <QByteArray>
#include <QString>

namespace trivo {

// The data folder an installed copy in programDir keeps its sounds in: share/trivo under the
// installation prefix, found from programDir, so any prefix works. Empty for an empty
// programDir. Says nothing about whether that folder exists.
QString InstalledDataFolder(const QString& programDir);

// True when programDir is an installation's program folder with its data folder beside it.
bool IsInstalledCopy(const QString& programDir);

// The same two for a folder given as the system's bytes, which need not be UTF-8 (an
// installation under a folder named in another encoding).
QByteArray InstalledDataFolderBytes(const QByteArray& programDir);
bool IsInstalledCopyBytes(const QByteArray& programDir);

}  // namespace trivo
