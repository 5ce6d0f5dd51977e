#include "platform/OptionsOnDisk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "engine/OptionsFile.h"
#include "platform/InstallLayout.h"

namespace trivo {

namespace {

// Past this many bytes the file is no options file of ours; what came before still counts.
constexpr qint64 kMaxScannedBytes = 16 * 1024 * 1024;
// Permissions of a file made for the first time, before the umask.
constexpr mode_t kNewFileMode = 0644;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Something of that name, without following a final link or waiting on anything.
bool AnythingAt(const QString& path) {
    struct stat st {};
    return ::lstat(Native(path).constData(), &st) == 0;
}

int RetryOpen(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes every byte, going on after short writes and interruptions.
bool WriteAll(const SaveCalls& calls, int fd, const QByteArray& text) {
    const char* data = text.constData();
    qsizetype left = text.size();
    while (left > 0) {
        const ssize_t written = calls.write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {  // no progress and no reason given: count it as a full disk
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

SaveFailure SystemFailure(int error) { return {SaveFailure::Kind::System, error}; }

// A new file beside `target` that no one else uses: ".Trivo.ini.<pid>.<n>".
int CreateNewFile(const QString& target, QByteArray& name) {
    const QFileInfo info(target);
    for (int n = 0; n < 100; ++n) {
        name = Native(
            QDir(info.absolutePath())
                .filePath(QStringLiteral(".%1.%2.%3").arg(info.fileName()).arg(::getpid()).arg(n)));
        const int fd =
            RetryOpen(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The file a save replaces: a link's target, so that the link itself stays.
QString FileToReplace(const QString& path) {
    char resolved[PATH_MAX];
    if (::realpath(Native(path).constData(), resolved) == nullptr) return path;
    return QFile::decodeName(resolved);
}

}  // namespace

QString ChooseOptionsFile(const QString& programFolder, const QString& configFolder) {
    const QString beside = QDir(programFolder).filePath(QLatin1String(kOptionsFileName));
    const QString inConfig = QDir(configFolder).filePath(QLatin1String(kOptionsFileName));
    if (IsInstalledCopy(programFolder)) return inConfig;
    if (AnythingAt(beside)) return beside;
    if (AnythingAt(inConfig)) return inConfig;
    return QFileInfo(programFolder).isWritable() ? beside : inConfig;
}

QString UserConfigFolder() {
    // Without HOME the location starts with "//"; the clean path has one slash.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString OptionsFilePath() {
    static const QString path =
        ChooseOptionsFile(QCoreApplication::applicationDirPath(), UserConfigFolder());
    return path;
}

OptionsFileBytes ReadOptionsBytes(const QString& path) {
    OptionsFileBytes result;
    // Non-blocking, so that a FIFO cannot hold the start-up; its type is then checked on the
    // open descriptor, the very file that would be read.
    const int fd = RetryOpen(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) result.status = OptionsFileBytes::Status::CannotOpen;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = OptionsFileBytes::Status::CannotOpen;
        return result;
    }
    LineCappedText text;
    result.status = OptionsFileBytes::Status::Read;
    char buffer[64 * 1024];
    for (qint64 scanned = 0; scanned < kMaxScannedBytes;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) result.status = OptionsFileBytes::Status::ReadError;
        if (got <= 0) break;
        scanned += got;
        if (!text.Add(std::string_view(buffer, static_cast<std::size_t>(got)))) break;
    }
    ::close(fd);
    result.bytes = QByteArray(text.Text().data(), static_cast<qsizetype>(text.Text().size()));
    return result;
}

SaveCalls SystemSaveCalls() { return SaveCalls{::write, ::fsync, ::close}; }

SaveFailure SaveOptionsText(const QString& path, const QByteArray& text, const SaveCalls& calls) {
    const QString target = FileToReplace(path);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) return {SaveFailure::Kind::Folder, 0};

    // The old file's type and permissions; stat never waits, whatever the file is.
    mode_t keepMode = 0;
    struct stat old {};
    if (::stat(Native(target).constData(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) return {SaveFailure::Kind::NotRegular, 0};
        if (old.st_mode & S_IRUSR) keepMode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        return SystemFailure(errno);
    }

    QByteArray newName;
    const int fd = CreateNewFile(target, newName);
    if (fd < 0) return SystemFailure(errno);
    const auto discard = [&](int error) {
        ::unlink(newName.constData());
        return SystemFailure(error);
    };
    if (!WriteAll(calls, fd, text) || calls.fsync(fd) != 0 ||
        (keepMode != 0 && ::fchmod(fd, keepMode) != 0)) {
        const int error = errno;
        ::close(fd);
        return discard(error);
    }
    // close() reports what the file system could not store until then (quota, NFS).
    if (calls.close(fd) != 0) return discard(errno);
    if (::rename(newName.constData(), Native(target).constData()) != 0) return discard(errno);
    // The rename itself reaches the disk with the folder; the file is in place either way.
    const int dir = RetryOpen(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

QString SaveFailureReason(int language, const SaveFailure& failure) {
    const bool it = language == 1;
    switch (failure.kind) {
        case SaveFailure::Kind::None:
            return QString();
        case SaveFailure::Kind::Folder:
            return it ? QStringLiteral("non è stato possibile creare la cartella")
                      : QStringLiteral("the folder could not be created");
        case SaveFailure::Kind::NotRegular:
            return it ? QStringLiteral("con quel nome c'è già qualcosa che non è un file normale")
                      : QStringLiteral("something that is not an ordinary file has that name");
        case SaveFailure::Kind::System:
            break;
    }
    switch (failure.error) {
        case ENOSPC:
            return it ? QStringLiteral("il disco è pieno") : QStringLiteral("the disk is full");
        case EDQUOT:
            return it ? QStringLiteral("lo spazio disco concesso all'utente è esaurito")
                      : QStringLiteral("the user's disk quota is used up");
        case EACCES:
        case EPERM:
            return it ? QStringLiteral("non si hanno i permessi per scrivere in quella cartella")
                      : QStringLiteral("there is no permission to write in that folder");
        case EROFS:
            return it ? QStringLiteral("il disco è di sola lettura")
                      : QStringLiteral("the disk is read-only");
        case EIO:
            return it ? QStringLiteral("errore di lettura o scrittura del disco")
                      : QStringLiteral("the disk reported an input/output error");
        case ENOENT:
        case ENOTDIR:
            return it ? QStringLiteral("la cartella non esiste")
                      : QStringLiteral("the folder does not exist");
        case ENAMETOOLONG:
            return it ? QStringLiteral("il percorso è troppo lungo")
                      : QStringLiteral("the path is too long");
        default:
            return it ? QStringLiteral("errore di sistema numero %1").arg(failure.error)
                      : QStringLiteral("system error number %1").arg(failure.error);
    }
}

QString SaveFailedText(int language, const QString& path, const SaveFailure& failure) {
    if (language == 1)
        return QStringLiteral(
                   "Non è stato possibile salvare le opzioni nel file %1.\n"
                   "Motivo: %2.\nLe opzioni salvate in precedenza restano valide.")
            .arg(QDir::toNativeSeparators(path), SaveFailureReason(language, failure));
    return QStringLiteral(
               "The options could not be saved to the file %1.\n"
               "Reason: %2.\nThe options saved before are kept.")
        .arg(QDir::toNativeSeparators(path), SaveFailureReason(language, failure));
}

}  // namespace trivo
