// SPDX-License-Identifier: GPL-3.0-or-later
// Looks up the data the program carries in its own resources, by resource type and name.
//
// Every resource lives at ":/<TYPE>/<NAME>" with both parts stored in upper case
// (":/JPEG/PIACCARD7", ":/BITMAP/POKBACK"), so a look-up matches without regard to case.
//
// The resources are compiled into the static library trivo_platform. A program that links it
// gets them registered by calling InitShellResources() once (LoadPictureSets and the help
// look-up call it themselves, so the table window need not); after that the Qt paths of
// platform/ResourcePaths.h work in QIcon, QPixmap and QTextBrowser.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringView>
#include <optional>

namespace trivo {

inline constexpr QStringView kJpegType = u"JPEG";
inline constexpr QStringView kBitmapType = u"BITMAP";

// Registers the card pictures, icons, glyphs and help pages with Qt. Safe to call often.
void InitShellResources();

// ":/TYPE/NAME" in upper case; empty when type or name is empty or holds a path separator.
QString ResourcePath(QStringView type, QStringView name);

// The bytes of resource `name` of `type`, or nothing when there is no such resource.
// Uncompressed resources are returned without a copy.
std::optional<QByteArray> FindResourceData(QStringView type, QStringView name);

// The PNG or BMP picture at `path` (a resource path or a file), read by Qt's built-in reader
// for its name's ending. Null when it cannot be read. Unlike QPixmap(path), it never loads the
// image format plugins to ask them whether they know the data, which costs the start-up
// several milliseconds and the plugins' memory.
QImage ReadOwnImage(const QString& path);
QPixmap ReadOwnPicture(const QString& path);
// The size such a picture has, from its header alone; empty when it cannot be read.
QSize ReadOwnImageSize(const QString& path);
// The same for picture data in memory; `format` is "png" or "bmp".
QImage DecodeOwnImage(const QByteArray& data, const char* format);

}  // namespace trivo
