// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstallLayout.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

// The installed data folder as seen from the installed program's folder, "../share/trivo" in
// the usual layout, and the name of the program folder this build installs into ("bin" or
// "games"); the build computes both from its installation folders.
#ifndef TRIVO_SOUNDS_FROM_PROGRAM
#error "TRIVO_SOUNDS_FROM_PROGRAM must name the sound folder relative to the program's folder"
#endif
#ifndef TRIVO_PROGRAM_FOLDER_NAME
#error "TRIVO_PROGRAM_FOLDER_NAME must name the folder the program is installed into"
#endif

namespace trivo {

QString InstalledDataFolder(const QString& programDir) {
    if (programDir.isEmpty()) return {};
    return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(TRIVO_SOUNDS_FROM_PROGRAM)));
}

bool IsInstalledCopy(const QString& programDir) {
    if (programDir.isEmpty()) return false;
    const QString name = QFileInfo(QDir::cleanPath(programDir)).fileName();
    const QStringList programFolders = {QStringLiteral("bin"), QStringLiteral("games"),
                                        QStringLiteral(TRIVO_PROGRAM_FOLDER_NAME)};
    return programFolders.contains(name) && QFileInfo(InstalledDataFolder(programDir)).isDir();
}

// Latin-1 maps every byte to one character and back, and leaves '/' and '.' as they are: the
// folder arithmetic of QDir works on the bytes unchanged.
QByteArray InstalledDataFolderBytes(const QByteArray& programDir) {
    return InstalledDataFolder(QString::fromLatin1(programDir)).toLatin1();
}

bool IsInstalledCopyBytes(const QByteArray& programDir) {
    if (programDir.isEmpty()) return false;
    const QString name = QFileInfo(QDir::cleanPath(QString::fromLatin1(programDir))).fileName();
    const QStringList programFolders = {QStringLiteral("bin"), QStringLiteral("games"),
                                        QStringLiteral(TRIVO_PROGRAM_FOLDER_NAME)};
    struct stat st {};
    return programFolders.contains(name) &&
           ::stat(InstalledDataFolderBytes(programDir).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

}  // namespace trivo
