// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SoundLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/InstallLayout.h"

namespace trivo {

QString LocateSoundFile(const QString& file, const QString& workDir, const QString& programDir) {
    const QString name = QFileInfo(file).fileName();
    if (name.isEmpty()) return {};
    // An installed copy plays its own sounds, whatever folder it was started in.
    const QStringList folders =
        IsInstalledCopy(programDir)
            ? QStringList{InstalledDataFolder(programDir)}
            : QStringList{workDir, programDir, InstalledDataFolder(programDir)};
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        const QFileInfo candidate(QDir(folder), name);
        if (candidate.isFile()) return candidate.absoluteFilePath();
    }
    return {};
}

}  // namespace trivo
