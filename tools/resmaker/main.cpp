// SPDX-License-Identifier: GPL-3.0-or-later
// trivo-resmaker: draws every picture the game carries and writes it under resources/.
//
//   trivo-resmaker [outDir] [--sheet file.png]
//
// outDir defaults to the source tree's resources/. The output is the same, byte for byte, on
// every run, so the committed files can be checked against a fresh run.
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "tools/resmaker/CardArt.h"
#include "tools/resmaker/IconArt.h"
#include "tools/resmaker/Sounds.h"

#ifndef TRIVO_RESOURCES_DIR
#define TRIVO_RESOURCES_DIR "resources"
#endif

int main(int argc, char** argv) {
    // Drawing needs no screen; fonts and painting work on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString outDir = TRIVO_RESOURCES_DIR;
    QString sheet;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--sheet" && i + 1 < args.size()) {
            sheet = args[++i];
        } else if (args[i].startsWith("-")) {
            std::fprintf(stderr, "usage: trivo-resmaker [outDir] [--sheet file.png]\n");
            return 2;
        } else {
            outDir = args[i];
        }
    }

    bool ok = trivo::WriteCardArt(outDir);
    trivo::WriteIconArt(outDir);
    trivo::WriteSounds(outDir);
    if (!sheet.isEmpty()) ok &= trivo::WriteCardContactSheet(outDir, sheet);
    return ok ? 0 : 1;
}
