#include "platform/OptionsOnDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace trivo {

namespace {

// Eight short lines; anything past this is no options file of ours and is not read.
constexpr qint64 kMaxFileBytes = 64 * 1024;

}  // namespace

QString ChooseOptionsFile(const QString& programFolder, const QString& configFolder) {
    const QString beside = QDir(programFolder).filePath(QLatin1String(kOptionsFileName));
    if (QFileInfo::exists(beside) || QFileInfo(programFolder).isWritable()) return beside;
    return QDir(configFolder).filePath(QLatin1String(kOptionsFileName));
}

QString OptionsFilePath() {
    static const QString path =
        ChooseOptionsFile(QCoreApplication::applicationDirPath(),
                          QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    return path;
}

OptionsFileBytes ReadOptionsBytes(const QString& path) {
    OptionsFileBytes result;
    if (!QFileInfo::exists(path)) return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = OptionsFileBytes::Status::CannotOpen;
        return result;
    }
    result.bytes = file.read(kMaxFileBytes);
    result.status = file.error() == QFileDevice::NoError ? OptionsFileBytes::Status::Read
                                                         : OptionsFileBytes::Status::ReadError;
    return result;
}

QString SaveOptionsText(const QString& path, const QByteArray& text) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return QString();
    return file.errorString();
}

QString SaveFailedText(int language, const QString& path, const QString& reason) {
    if (language == 1)
        return QStringLiteral(
                   "Non e' stato possibile salvare le opzioni nel file %1.\n"
                   "Motivo: %2\nLe opzioni salvate in precedenza restano valide.")
            .arg(QDir::toNativeSeparators(path), reason);
    return QStringLiteral(
               "The options could not be saved to the file %1.\n"
               "Reason: %2\nThe options saved before are kept.")
        .arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace trivo
