// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SoundLookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <climits>

#include "platform/InstallLayout.h"

namespace trivo {

NativePath LocateSoundFile(const QString& file, const NativePath& workDir,
                           const NativePath& programDir) {
    const QString name = QFileInfo(file).fileName();
    if (name.isEmpty()) return {};
    const QByteArray nameBytes = QFile::encodeName(name);
    const NativePath data = NativePath::FromBytes(InstalledDataFolderBytes(programDir.Bytes()));
    // An installed copy plays its own sounds, whatever folder it was started in.
    const QList<NativePath> folders = IsInstalledCopyBytes(programDir.Bytes())
                                          ? QList<NativePath>{data}
                                          : QList<NativePath>{workDir, programDir, data};
    for (const NativePath& folder : folders) {
        if (folder.IsEmpty()) continue;
        // The same folder arithmetic on the bytes as InstalledDataFolderBytes (Latin-1 keeps
        // every byte), so the path found is a clean one.
        const QByteArray candidate =
            QDir::cleanPath(QString::fromLatin1(folder.Child(nameBytes).Bytes())).toLatin1();
        struct stat st {};
        if (::stat(candidate.constData(), &st) == 0 && S_ISREG(st.st_mode))
            return NativePath::FromBytes(candidate);
    }
    return {};
}

NativePath WorkingFolder() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) return {};
    return NativePath::FromBytes(QByteArray(buffer));
}

}  // namespace trivo
