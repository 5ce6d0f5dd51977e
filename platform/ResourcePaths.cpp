// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ResourcePaths.h"

#include "platform/ResourceLookup.h"

namespace trivo {

namespace {

QIcon IconOfSizes(const char* stem, std::initializer_list<int> sizes) {
    InitShellResources();
    QIcon icon;
    // Read by the built-in reader: QIcon::addFile would ask every image format plugin
    // whether it knows the data.
    for (int size : sizes) {
        icon.addPixmap(
            ReadOwnPicture(QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(stem)).arg(size)));
    }
    return icon;
}

}  // namespace

QString MenuImagePath(int index) { return QStringLiteral(":/menu/%1.png").arg(index); }

// The sizes a window manager shows a window's icon at; the larger ones are installed in the
// icon theme for the desktop's launchers, which take them from there.
QIcon ProgramIcon() { return IconOfSizes("trivo", {16, 24, 32, 48}); }

QIcon ScoreListIcon() { return IconOfSizes("score", {16, 32, 48}); }

QUrl HelpDocumentUrl(int language) {
    InitShellResources();
    return QUrl(language == 1 ? QStringLiteral("qrc:/help/trivo-help-it.html")
                              : QStringLiteral("qrc:/help/trivo-help-en.html"));
}

}  // namespace trivo
