// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OptionsOnDisk.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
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
// Given for the permissions to keep: none to keep, those of a new file.
constexpr int kNewFilePermissions = -1;
// A save waits this long for another copy's save to end, looking every kLockPollMs. A save
// takes milliseconds, even with a slow disk's flush well under a second: a lock held longer is
// some other program's, and the player hears why at once instead of facing a frozen window.
constexpr int kLockWaitMs = 2'000;
constexpr int kLockPollMs = 20;
// Links followed on the way to the file before the path counts as a loop, as the kernel has it.
constexpr int kMaxLinks = 40;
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

// A link the game may follow: one the running user made, or root, whom every user trusts
// anyway. A link of anyone else's, wherever it lies in the path, could point the save at a
// file of the running user's they never meant (for root: any file of the system's).
bool TrustedLink(const struct stat& st) { return st.st_uid == ::geteuid() || st.st_uid == 0; }

// The path with every link in it followed, folder by folder as the kernel would, but only
// links TrustedLink allows; the result has no link left in it. A part that does not exist
// yet is kept as it is written (the save makes the folders); one that a link points at and
// does not exist makes the link dangling.
SaveFailure ResolveTrusted(const QByteArray& path, QByteArray& resolved) {
    struct Part {
        QByteArray name;
        bool fromLink;
    };
    std::deque<Part> left;
    const auto push = [&left](const QByteArray& text, bool fromLink) {
        const QList<QByteArray> names = text.split('/');
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            if (!name->isEmpty() && *name != ".") left.push_front({*name, fromLink});
    };
    QByteArray at;  // the folders so far, free of links; empty for the root folder
    if (!path.startsWith('/')) {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd) == nullptr) return SystemFailure(errno);
        push(cwd, false);
    }
    push(path, false);
    for (int links = 0; !left.empty();) {
        const Part part = left.front();
        left.pop_front();
        if (part.name == "..") {
            at = at.left(std::max<qsizetype>(at.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray next = at + '/' + part.name;
        struct stat st {};
        if (::lstat(next.constData(), &st) != 0) {
            if (errno != ENOENT) return SystemFailure(errno);
            if (part.fromLink) return {SaveFailure::Kind::DanglingLink, 0};
            at = next;  // not there yet: neither are the parts after it
            for (const Part& rest : left) at += '/' + rest.name;
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            at = next;
            continue;
        }
        if (!TrustedLink(st)) return {SaveFailure::Kind::NotOwner, 0};
        if (++links > kMaxLinks) return SystemFailure(ELOOP);
        char text[PATH_MAX];
        const ssize_t length = ::readlink(next.constData(), text, sizeof text);
        if (length < 0) return SystemFailure(errno);
        if (length >= static_cast<ssize_t>(sizeof text)) return SystemFailure(ENAMETOOLONG);
        const QByteArray target(text, length);
        if (target.startsWith('/')) at.clear();
        push(target, true);
    }
    resolved = at.isEmpty() ? QByteArray("/") : at;
    return {};
}

// Opens a folder of a path without links (ResolveTrusted's), folder by folder, never
// following a link: one that appeared since the path was resolved ends the walk with ELOOP
// or ENOTDIR. With `make`, folders that do not exist yet are made on the way, as mkdir -p.
SaveFailure OpenFolder(const QByteArray& folder, bool make, int& fd) {
    fd = -1;
    UniqueFd at(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (at.fd < 0) return SystemFailure(errno);
    const QList<QByteArray> names = folder.split('/');
    for (const QByteArray& name : names) {
        if (name.isEmpty()) continue;
        int next = ::openat(at.fd, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && make) {
            if (::mkdirat(at.fd, name.constData(), kNewFolderMode) != 0 && errno != EEXIST)
                return {SaveFailure::Kind::Folder, 0};
            next = ::openat(at.fd, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) return SystemFailure(errno);
        at = UniqueFd(next);
    }
    // The folder itself for reading: flock() and listing it need a descriptor of that kind.
    fd = ::openat(at.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? SystemFailure(errno) : SaveFailure{};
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

// Whether `entry` is the name of one of those temporary files, of any process.
bool IsTemporaryName(const QByteArray& entry, const QByteArray& name) {
    const QByteArray prefix = "." + name + ".";
    if (!entry.startsWith(prefix)) return false;
    const QList<QByteArray> parts = entry.mid(prefix.size()).split('.');
    if (parts.size() != 2) return false;
    bool pidOk = false, countOk = false;
    const qint64 pid = parts[0].toLongLong(&pidOk);
    parts[1].toInt(&countOk);
    return pidOk && countOk && pid > 0;
}

// Temporary files a save left when its process was killed half-way. Called only while this
// process holds the folder's lock: every save makes and renames its temporary file under that
// lock, so none of them belongs to a save under way, whatever process now has its number.
void RemoveStaleTemporaries(int dir, const QByteArray& name) {
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsTemporaryName(QByteArray(entry->d_name), name)) continue;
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
    bool exists = false;
    mode_t mode = 0;  // its permissions, which the new file gets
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

SaveFailure CheckOldFile(const struct stat& st, OldFile& old) {
    if (!S_ISREG(st.st_mode)) return {SaveFailure::Kind::NotRegular, 0};
    if (st.st_uid != ::geteuid()) return {SaveFailure::Kind::NotOwner, 0};
    old.exists = true;
    old.mode = st.st_mode & 07777;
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
        // A file the game may not read is never replaced: nothing of it could be kept, and
        // its owner made it so on purpose.
        if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return SystemFailure(errno);
        if (const SaveFailure failure = CheckOldFile(st, old)) return failure;
        return {SaveFailure::Kind::Unreadable, 0};
    }
    if (::fstat(old.fd.fd, &st) != 0) return SystemFailure(errno);
    if (const SaveFailure failure = CheckOldFile(st, old)) return failure;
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
// keepMode: the permissions to give it, kNewFilePermissions for those of a new file.
SaveFailure PutInPlace(int dir, const QByteArray& base, const QByteArray& into,
                       const SaveCalls& calls, int keepMode, NewContents contents,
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
    if (!written ||
        (keepMode != kNewFilePermissions && ::fchmod(fd, static_cast<mode_t>(keepMode)) != 0) ||
        calls.fsync(fd) != 0) {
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
    if (IsInstalledCopyBytes(programFolder.Bytes())) return inConfig;
    if (AnythingAt(beside)) return beside;
    if (AnythingAt(inConfig)) return inConfig;
    return IsWritableFolder(programFolder) ? beside : inConfig;
}

namespace {

// A folder root may keep its own file in: one that is root's. HOME and XDG_CONFIG_HOME come
// from whoever started the program (sudo -E, or a sudo that keeps HOME); a file under another
// user's folder is that user's to swap for a link or to read. A folder not made yet counts
// by the nearest one above it that is there.
bool FitForRoot(QByteArray folder) {
    for (;;) {
        struct stat st {};
        if (::stat(folder.constData(), &st) == 0) return st.st_uid == 0;
        if (errno != ENOENT || folder == "/" || folder.isEmpty()) return false;
        folder = FolderOf(folder);
    }
}

// The running user's home from the user database, for a run without HOME.
QByteArray HomeFromUserDatabase() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr && entry->pw_dir != nullptr ? QByteArray(entry->pw_dir) : QByteArray();
}

NativePath ConfigFolderUnder(const QByteArray& home) {
    return NativePath::FromBytes(home).Child(".config").Child(kConfigFolderName);
}

}  // namespace

NativePath UserConfigFolder(QByteArray* passedOver) {
    const bool root = ::geteuid() == 0;
    const auto refuse = [&](const QByteArray& folder) {
        if (passedOver != nullptr && passedOver->isEmpty()) *passedOver = folder;
    };
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    if (xdg.startsWith('/')) {
        if (!root || FitForRoot(xdg)) return NativePath::FromBytes(xdg).Child(kConfigFolderName);
        refuse(xdg);
    }
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty()) {
        if (!root || FitForRoot(home)) return ConfigFolderUnder(home);
        refuse(home);
    }
    // Without HOME (or, for root, with another user's), the home the user database gives,
    // as a login would set it; the root folder only when there is none.
    const QByteArray known = HomeFromUserDatabase();
    return ConfigFolderUnder(known.isEmpty() ? QByteArray("/") : known);
}

NativePath ProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer))
        return QCoreApplication::applicationDirPath();
    return NativePath::FromBytes(FolderOf(QByteArray(buffer, length)));
}

NativePath OptionsFilePath() {
    static const NativePath path = [] {
        QByteArray passedOver;
        const NativePath config = UserConfigFolder(&passedOver);
        const NativePath chosen = ChooseOptionsFile(ProgramFolder(), config);
        if (!passedOver.isEmpty() && chosen == config.Child(kOptionsFileName)) {
            std::fprintf(stderr,
                         "trivo: running as root with a folder that is not root's (%s): the "
                         "options are kept in %s instead\n",
                         passedOver.constData(), config.c_str());
        }
        return chosen;
    }();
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

void RemoveStaleSaveFiles(const NativePath& path) {
    QByteArray target;
    if (ResolveTrusted(path.Bytes(), target)) return;
    int folder = -1;
    if (OpenFolder(FolderOf(target), false, folder)) return;
    const UniqueFd dir(folder);
    // Root clears nothing in another user's folder, as it saves nothing there.
    struct stat st {};
    if (::fstat(dir.fd, &st) != 0 || (::geteuid() == 0 && st.st_uid != 0)) return;
    // Never waits: while another copy saves, its own save clears the folder.
    if (::flock(dir.fd, LOCK_EX | LOCK_NB) != 0) return;
    RemoveStaleTemporaries(dir.fd, NameIn(target));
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
    if (const SaveFailure failure = ResolveTrusted(path.Bytes(), target)) return failure;
    const QByteArray folder = FolderOf(target), name = NameIn(target);
    int folderFd = -1;
    if (const SaveFailure failure = OpenFolder(folder, true, folderFd)) return failure;
    const UniqueFd dir(folderFd);
    // Root saves only into a folder of root's: in anyone else's, that user could put a file
    // of the system's in the new one's way.
    struct stat folderStat {};
    if (::fstat(dir.fd, &folderStat) != 0) return SystemFailure(errno);
    if (::geteuid() == 0 && folderStat.st_uid != 0) return {SaveFailure::Kind::ForeignFolder, 0};
    // From the re-read to the rename no other copy of the game saves here.
    if (const SaveFailure failure = LockFolder(dir.fd)) return failure;
    RemoveStaleTemporaries(dir.fd, name);

    OldFile old;
    if (const SaveFailure failure = OpenOldFile(dir.fd, name, old)) return failure;
    const OptionsSave save = compose(old.contents);
    const int keptMode = old.exists ? static_cast<int>(old.mode) : kNewFilePermissions;
    if (save.keepOldAsBackup && old.fd.fd >= 0) {
        if (const SaveFailure failure =
                PutInPlace(dir.fd, name, name + kBackupSuffix, SystemSaveCalls(), keptMode,
                           NewContents{nullptr, old.fd.fd}))
            return failure;
    }
    if (const SaveFailure failure =
            PutInPlace(dir.fd, name, name, calls, keptMode, NewContents{&save.text, -1}))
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
        case SaveFailure::Kind::Unreadable:
            return it ? QStringLiteral(
                            "il file esistente non si può leggere, quindi non viene sostituito")
                      : QStringLiteral("the file there cannot be read, so it is not replaced");
        case SaveFailure::Kind::ForeignFolder:
            return it ? QStringLiteral(
                            "la cartella appartiene a un altro utente e il gioco gira come root")
                      : QStringLiteral(
                            "the folder belongs to another user and the game runs as root");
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
        case EFBIG:
            return it ? QStringLiteral(
                            "il limite alla dimensione dei file non permette di scriverlo")
                      : QStringLiteral("the limit on file sizes does not allow writing it");
        case ELOOP:
            return it ? QStringLiteral("il percorso passa per troppi collegamenti")
                      : QStringLiteral("the path goes through too many links");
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
