// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OptionsOnDisk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string_view>
#include <utility>

#include "engine/OptionsFile.h"
#include "platform/InstallLayout.h"

namespace trivo {

namespace {

// Past this many bytes the file is no options file of ours; what came before still counts.
constexpr qint64 kMaxScannedBytes = 16 * 1024 * 1024;
// Permissions of a file and a folder made for the first time, before the umask.
constexpr mode_t kNewFileMode = 0644;
constexpr mode_t kNewFolderMode = 0755;
// A save waits this long for another copy's save to end, looking every kLockPollMs.
constexpr int kLockWaitMs = 10'000;
constexpr int kLockPollMs = 50;
// The folder of the game's own in the user's configuration folder.
constexpr char kConfigFolderName[] = "Trivo";
// The old bytes of a file that did not read cleanly, kept beside it before a save replaces it.
constexpr char kBackupSuffix[] = ".bak";

// Something of that name, without following a final link or waiting on anything.
bool AnythingAt(const NativePath& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsWritableFolder(const NativePath& folder) { return ::access(folder.c_str(), W_OK) == 0; }

int RetryOpen(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Closes a descriptor when it goes.
struct UniqueFd {
    explicit UniqueFd(int f = -1) : fd(f) {}
    UniqueFd(UniqueFd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    ~UniqueFd() {
        if (fd >= 0) ::close(fd);
    }
    int fd;
};

// Writes every byte, going on after short writes and interruptions.
bool WriteAll(const SaveCalls& calls, int fd, const char* data, std::size_t left) {
    while (left > 0) {
        const ssize_t written = calls.write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {  // no progress and no reason given: count it as a full disk
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies what is left of `from` into `to`.
bool CopyAll(const SaveCalls& calls, int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!WriteAll(calls, to, buffer, static_cast<std::size_t>(got))) return false;
    }
}

SaveFailure SystemFailure(int error) { return {SaveFailure::Kind::System, error}; }

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}
QByteArray NameIn(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// mkdir -p, on the system's bytes.
bool MakeFolders(const QByteArray& folder) {
    struct stat st {};
    if (::stat(folder.constData(), &st) == 0) return S_ISDIR(st.st_mode);
    if (errno != ENOENT) return false;
    const QByteArray parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent)) return false;
    return ::mkdir(folder.constData(), kNewFolderMode) == 0 || errno == EEXIST;
}

// The file a save replaces: a link's target, so that the link itself stays. A link counts only
// when the running user or the owner of its folder made it (as the kernel's rule for links in
// shared folders has it), and only when its target exists.
SaveFailure ResolveTarget(const QByteArray& path, QByteArray& target) {
    target = path;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return {};  // nothing there yet, or found later
    if (!S_ISLNK(st.st_mode)) return {};
    struct stat folder {};
    if (::stat(FolderOf(path).constData(), &folder) != 0) return SystemFailure(errno);
    if (st.st_uid != ::geteuid() && st.st_uid != folder.st_uid)
        return {SaveFailure::Kind::NotOwner, 0};
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved) == nullptr) {
        if (errno == ENOENT) return {SaveFailure::Kind::DanglingLink, 0};
        return SystemFailure(errno);
    }
    target = resolved;
    return {};
}

// Waits a while for another copy's save to end.
SaveFailure LockFolder(int dir) {
    for (int attempt = 0;; ++attempt) {
        if (::flock(dir, LOCK_EX | LOCK_NB) == 0) return {};
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return SystemFailure(errno);
        if (attempt * kLockPollMs >= kLockWaitMs) return {SaveFailure::Kind::Busy, 0};
        ::usleep(kLockPollMs * 1000);
    }
}

// ".Trivo.ini.<pid>.<n>": the name a new file has between being written and taking its place.
QByteArray TemporaryName(const QByteArray& name, int n) {
    return "." + name + "." + QByteArray::number(::getpid()) + "." + QByteArray::number(n);
}

// The process a temporary file's name belongs to, or 0 when the name is none of ours.
pid_t OwnerOfTemporary(const QByteArray& entry, const QByteArray& name) {
    const QByteArray prefix = "." + name + ".";
    if (!entry.startsWith(prefix)) return 0;
    const QList<QByteArray> parts = entry.mid(prefix.size()).split('.');
    if (parts.size() != 2) return 0;
    bool pidOk = false, countOk = false;
    const qint64 pid = parts[0].toLongLong(&pidOk);
    parts[1].toInt(&countOk);
    return pidOk && countOk && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// Temporary files a save left when its process was killed half-way. Called under the lock, so
// no save of a living copy is under way; a file of a process still alive is left alone all the
// same.
void RemoveStaleTemporaries(int dir, const QByteArray& name) {
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray entryName(entry->d_name);
        const pid_t pid = OwnerOfTemporary(entryName, name);
        if (pid == 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlinkat(dir, entry->d_name, 0);
    }
    ::closedir(entries);
}

// The file a save is about to replace, opened once: its type, owner and permissions come from
// the open descriptor and its bytes are read from it.
struct OldFile {
    UniqueFd fd;
    mode_t keepMode = 0;  // 0: a new file's permissions
    OptionsFileBytes contents;
};

// Reads a regular file's bytes as ReadOptionsBytes does.
void ReadOptionsText(int fd, OptionsFileBytes& result) {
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
    result.bytes = QByteArray(text.Text().data(), static_cast<qsizetype>(text.Text().size()));
}

SaveFailure CheckOldFile(const struct stat& st, mode_t& keepMode) {
    if (!S_ISREG(st.st_mode)) return {SaveFailure::Kind::NotRegular, 0};
    if (st.st_uid != ::geteuid()) return {SaveFailure::Kind::NotOwner, 0};
    if (st.st_mode & S_IRUSR) keepMode = st.st_mode & 07777;
    return {};
}

SaveFailure OpenOldFile(int dir, const QByteArray& name, OldFile& old) {
    // Never a terminal made the game's own, never a wait on a FIFO or a device; a link that
    // appeared since the name was resolved is not followed.
    old.fd = UniqueFd(
        ::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (old.fd.fd < 0) {
        if (errno == ENOENT) return {};
        if (errno == ELOOP) return {SaveFailure::Kind::NotRegular, 0};
        if (errno != EACCES) return SystemFailure(errno);
        // A file its owner may not read is still replaced; it is only not read first.
        if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return SystemFailure(errno);
        old.contents.status = OptionsFileBytes::Status::CannotOpen;
        return CheckOldFile(st, old.keepMode);
    }
    if (::fstat(old.fd.fd, &st) != 0) return SystemFailure(errno);
    if (const SaveFailure failure = CheckOldFile(st, old.keepMode)) return failure;
    ReadOptionsText(old.fd.fd, old.contents);
    return {};
}

// A new file in `dir` that no one else uses. Where the file system allows it, the file has no
// name until it is complete, so a save killed before the rename leaves nothing behind; `named`
// then stays empty, else it holds the name.
int CreateNewFile(int dir, const QByteArray& base, bool anonymousAllowed, QByteArray& named) {
    named.clear();
    if (anonymousAllowed) {
        const int fd = ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
        if (fd >= 0) return fd;
    }
    for (int n = 0; n < 100; ++n) {
        named = TemporaryName(base, n);
        const int fd =
            ::openat(dir, named.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives a complete file made without a name the temporary name it is renamed from.
bool NameNewFile(int fd, int dir, const QByteArray& base, QByteArray& named) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int n = 0; n < 100; ++n) {
        named = TemporaryName(base, n);
        if (::linkat(AT_FDCWD, self.constData(), dir, named.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST) break;
    }
    named.clear();
    return false;
}

// What a new file holds: the text, or else the whole file `copyFrom`.
struct NewContents {
    const QByteArray* text = nullptr;
    int copyFrom = -1;
};

// Writes a new file, flushes it to the disk and only then renames it over `into`; on any
// failure `into` stays untouched and the new file goes. `base` names the temporary file.
// keepMode: the permissions to give it, 0 for those of a new file.
SaveFailure PutInPlace(int dir, const QByteArray& base, const QByteArray& into,
                       const SaveCalls& calls, mode_t keepMode, NewContents contents,
                       bool anonymousAllowed = true) {
    if (contents.copyFrom >= 0 && ::lseek(contents.copyFrom, 0, SEEK_SET) != 0)
        return SystemFailure(errno);
    QByteArray named;
    const int fd = CreateNewFile(dir, base, anonymousAllowed, named);
    if (fd < 0) return SystemFailure(errno);
    const auto discard = [&](int error) {
        if (!named.isEmpty()) ::unlinkat(dir, named.constData(), 0);
        return SystemFailure(error);
    };
    const bool written = contents.text != nullptr
                             ? WriteAll(calls, fd, contents.text->constData(),
                                        static_cast<std::size_t>(contents.text->size()))
                             : CopyAll(calls, contents.copyFrom, fd);
    if (!written || calls.fsync(fd) != 0 || (keepMode != 0 && ::fchmod(fd, keepMode) != 0)) {
        const int error = errno;
        ::close(fd);
        return discard(error);
    }
    if (named.isEmpty() && !NameNewFile(fd, dir, base, named)) {
        // No way to name it here (no /proc): the same again with a named file.
        ::close(fd);
        return PutInPlace(dir, base, into, calls, keepMode, contents, false);
    }
    // close() reports what the file system could not store until then (quota, NFS).
    if (calls.close(fd) != 0) return discard(errno);
    if (::renameat(dir, named.constData(), dir, into.constData()) != 0) return discard(errno);
    return {};
}

}  // namespace

NativePath NativePath::FromBytes(QByteArray bytes) {
    NativePath path;
    path.bytes_ = std::move(bytes);
    return path;
}

NativePath NativePath::Child(const QByteArray& name) const {
    if (bytes_.endsWith('/')) return FromBytes(bytes_ + name);
    return FromBytes(bytes_ + '/' + name);
}

void PrintTo(const NativePath& path, std::ostream* out) { *out << path.Bytes().toStdString(); }

NativePath ChooseOptionsFile(const NativePath& programFolder, const NativePath& configFolder) {
    const NativePath beside = programFolder.Child(kOptionsFileName);
    const NativePath inConfig = configFolder.Child(kOptionsFileName);
    if (IsInstalledCopy(programFolder.Shown())) return inConfig;
    if (AnythingAt(beside)) return beside;
    if (AnythingAt(inConfig)) return inConfig;
    return IsWritableFolder(programFolder) ? beside : inConfig;
}

NativePath UserConfigFolder() {
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    if (xdg.startsWith('/')) return NativePath::FromBytes(xdg).Child(kConfigFolderName);
    // Without HOME, the root folder, as Qt's home path has it.
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty()) home = "/";
    return NativePath::FromBytes(home).Child(".config").Child(kConfigFolderName);
}

NativePath ProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer))
        return QCoreApplication::applicationDirPath();
    return NativePath::FromBytes(FolderOf(QByteArray(buffer, length)));
}

NativePath OptionsFilePath() {
    static const NativePath path = ChooseOptionsFile(ProgramFolder(), UserConfigFolder());
    return path;
}

OptionsFileBytes ReadOptionsBytes(const NativePath& path) {
    OptionsFileBytes result;
    // Non-blocking, so that a FIFO cannot hold the start-up, and never taking a terminal as the
    // game's own; the type is then checked on the open descriptor, the very file that is read.
    const UniqueFd fd(RetryOpen(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd.fd < 0) {
        if (errno != ENOENT) result.status = OptionsFileBytes::Status::CannotOpen;
        return result;
    }
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.status = OptionsFileBytes::Status::CannotOpen;
        return result;
    }
    ReadOptionsText(fd.fd, result);
    return result;
}

SaveCalls SystemSaveCalls() { return SaveCalls{::write, ::fsync, ::close}; }

SaveFailure SaveOptionsText(const NativePath& path, const QByteArray& text,
                            const SaveCalls& calls) {
    return SaveOptions(
        path,
        [&text](const OptionsFileBytes&) {
            return OptionsSave{text, false};
        },
        calls);
}

SaveFailure SaveOptions(const NativePath& path, const ComposeOptions& compose,
                        const SaveCalls& calls) {
    QByteArray target;
    if (const SaveFailure failure = ResolveTarget(path.Bytes(), target)) return failure;
    const QByteArray folder = FolderOf(target), name = NameIn(target);
    if (!MakeFolders(folder)) return {SaveFailure::Kind::Folder, 0};
    const UniqueFd dir(RetryOpen(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) return SystemFailure(errno);
    // From the re-read to the rename no other copy of the game saves here.
    if (const SaveFailure failure = LockFolder(dir.fd)) return failure;
    RemoveStaleTemporaries(dir.fd, name);

    OldFile old;
    if (const SaveFailure failure = OpenOldFile(dir.fd, name, old)) return failure;
    const OptionsSave save = compose(old.contents);
    if (save.keepOldAsBackup && old.fd.fd >= 0) {
        if (const SaveFailure failure =
                PutInPlace(dir.fd, name, name + kBackupSuffix, SystemSaveCalls(), old.keepMode,
                           NewContents{nullptr, old.fd.fd}))
            return failure;
    }
    if (const SaveFailure failure =
            PutInPlace(dir.fd, name, name, calls, old.keepMode, NewContents{&save.text, -1}))
        return failure;
    // The rename itself reaches the disk with the folder; the file is in place either way.
    ::fsync(dir.fd);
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
        case SaveFailure::Kind::NotOwner:
            return it ? QStringLiteral(
                            "il file, o il collegamento che vi porta, appartiene a "
                            "un altro utente")
                      : QStringLiteral("the file, or the link to it, belongs to another user");
        case SaveFailure::Kind::DanglingLink:
            return it ? QStringLiteral("il nome è un collegamento a un file che non esiste")
                      : QStringLiteral("the name is a link to a file that does not exist");
        case SaveFailure::Kind::Busy:
            return it ? QStringLiteral("un'altra copia del gioco sta salvando le opzioni")
                      : QStringLiteral("another copy of the game is saving its options");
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

QString SaveFailedText(int language, const NativePath& path, const SaveFailure& failure) {
    if (language == 1)
        return QStringLiteral(
                   "Non è stato possibile salvare le opzioni nel file %1.\n"
                   "Motivo: %2.\nLe opzioni salvate in precedenza restano valide.")
            .arg(path.Shown(), SaveFailureReason(language, failure));
    return QStringLiteral(
               "The options could not be saved to the file %1.\n"
               "Reason: %2.\nThe options saved before are kept.")
        .arg(path.Shown(), SaveFailureReason(language, failure));
}

}  // namespace trivo
