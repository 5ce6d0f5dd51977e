#include "platform/SoundLookup.h"

#include <QDir>
#include <QFileInfo>

// The installed data folder as seen from the installed program's folder, "../share/trivo" in
// the usual layout; the build computes it from its installation folders.
#ifndef TRIVO_SOUNDS_FROM_PROGRAM
#error "TRIVO_SOUNDS_FROM_PROGRAM must name the sound folder relative to the program's folder"
#endif

namespace trivo {

namespace {

QString InstalledSoundFolder(const QString& programDir) {
    if (programDir.isEmpty()) return {};
    return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(TRIVO_SOUNDS_FROM_PROGRAM)));
}

}  // namespace

QString LocateSoundFile(const QString& file, const QString& workDir, const QString& programDir) {
    const QString name = QFileInfo(file).fileName();
    if (name.isEmpty()) return {};
    for (const QString& folder : {workDir, programDir, InstalledSoundFolder(programDir)}) {
        if (folder.isEmpty()) continue;
        const QFileInfo candidate(QDir(folder), name);
        if (candidate.isFile()) return candidate.absoluteFilePath();
    }
    return {};
}

}  // namespace trivo
