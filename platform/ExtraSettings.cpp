// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ExtraSettings.h"

#include <QByteArrayList>
#include <cerrno>
#include <map>

namespace trivo {
namespace {

using Lines = std::map<QByteArray, QByteArray>;

// Accepts ASCII letters, digits and '-' only, so a key can hold neither the '=' nor the line break
// that gives the file its structure.
bool ValidKey(const QByteArray& key) {
    if (key.isEmpty()) return false;
    for (const char c : key) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '-') return false;
    }
    return true;
}

// Every "key=value" line by its key; a later line of the same key wins, as it would when read.
// `clean` is false when a line was not of that form.
Lines ParseLines(const QByteArray& bytes, bool& clean) {
    Lines lines;
    clean = true;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        // The first '=' divides the line, so a value may contain more of them: "a=b=c" is key "a"
        // with value "b=c". A line without one gets an empty key, which ValidKey rejects.
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = equals < 0 ? QByteArray() : line.left(equals);
        if (!ValidKey(key)) {
            clean = false;
            continue;
        }
        lines[key] = line.mid(equals + 1);
    }
    return lines;
}

// Lines come out in the map's key order, not in the order they had in the file.
QByteArray Compose(const Lines& lines) {
    QByteArray text;
    for (const auto& [key, value] : lines) text += key + '=' + value + '\n';
    return text;
}

NativePath FolderOf(const NativePath& file) {
    const QByteArray& bytes = file.Bytes();
    const qsizetype slash = bytes.lastIndexOf('/');
    if (slash < 0) return NativePath(".");
    // A file directly under the root keeps "/" as its folder; cutting at the slash would leave an
    // empty path.
    return NativePath::FromBytes(slash == 0 ? QByteArray("/") : bytes.left(slash));
}

}  // namespace

NativePath ExtraSettingsPath() { return FolderOf(OptionsFilePath()).Child(kExtraSettingsFileName); }

QString ReadExtraSetting(const QString& key, const QString& fallback) {
    return ReadExtraSetting(ExtraSettingsPath(), key, fallback);
}

QString ReadExtraSetting(const NativePath& path, const QString& key, const QString& fallback) {
    const OptionsFileBytes file = ReadOptionsBytes(path);
    if (file.status != OptionsFileBytes::Status::Read) return fallback;
    bool clean = true;
    const Lines lines = ParseLines(file.bytes, clean);
    const auto found = lines.find(key.toUtf8());
    // A key present with nothing after its '=' yields an empty string, not the fallback.
    return found == lines.end() ? fallback : QString::fromUtf8(found->second);
}

SaveFailure WriteExtraSetting(const QString& key, const QString& value) {
    return WriteExtraSetting(ExtraSettingsPath(), key, value);
}

SaveFailure WriteExtraSetting(const NativePath& path, const QString& key, const QString& value) {
    const QByteArray name = key.toUtf8();
    // Refused before the file is touched, since ParseLines would not read such a key back.
    if (!ValidKey(name)) return {SaveFailure::Kind::System, EINVAL};
    QString oneLine = value;
    // A line break inside the value would end its line early and turn the remainder into a
    // separate entry.
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    return SaveOptions(path, [&](const OptionsFileBytes& now) {
        bool clean = true;
        // Starting from the file's present lines keeps the other keys; only this one is added or
        // replaced.
        Lines lines = ParseLines(now.bytes, clean);
        lines[name] = oneLine.toUtf8();
        // A file that does not exist counts as wholly read, as there is nothing in it to lose. The
        // flag returned below is true when the old content was malformed in places or could not be
        // read, so that the new text may lack part of it.
        const bool readWhole = now.status == OptionsFileBytes::Status::Read ||
                               now.status == OptionsFileBytes::Status::NoFile;
        return OptionsSave{Compose(lines), !clean || !readWhole};
    });
}

}  // namespace trivo
