// SPDX-License-Identifier: GPL-3.0-or-later
// A file's whole bytes, read or written in one call, for the tests of the files the game keeps.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace trivo::test {

// What the file holds, or "<missing>" when it cannot be read.
inline QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The file made or emptied, then `bytes` in it; false if any of that failed.
[[nodiscard]] inline bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace trivo::test
