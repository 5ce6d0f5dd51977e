#include "platform/SoundLookup.h"

#include <QDir>
#include <QFileInfo>

namespace trivo {

QString LocateSoundFile(const QString& file, const QString& workDir, const QString& programDir) {
    const QString name = QFileInfo(file).fileName();
    if (name.isEmpty()) return {};
    for (const QString& folder : {workDir, programDir}) {
        if (folder.isEmpty()) continue;
        const QFileInfo candidate(QDir(folder), name);
        if (candidate.isFile()) return candidate.absoluteFilePath();
    }
    return {};
}

}  // namespace trivo
