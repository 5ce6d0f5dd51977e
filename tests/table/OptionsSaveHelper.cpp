// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game's options for the two-copy test: reads the file, makes one change, ticks
// "Save options on exit", prints "ready" and waits for a line on its input; then saves as the
// game does at exit, each write to the disk held up a while so that the two saves overlap.
//
//   trivo_options_save_helper path/to/Trivo.ini sound-off|name=<name>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "table/OptionsStorage.h"
#include "tests/support/ShellFixture.h"

namespace {

ssize_t SlowWrite(int fd, const void* data, size_t size) {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return ::write(fd, data, size);
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3) return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const std::string change = argv[2];
    trivo::test::ShellFixture f;
    trivo::ReadOptionsFile(f.Targets(), path);
    if (change == "sound-off")
        f.menu->Soundeffects->setChecked(false);
    else if (change.rfind("name=", 0) == 0)
        f.state.PlayerName = change.substr(5);
    else
        return 2;
    f.menu->SaveOptions->setChecked(true);
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    trivo::SaveCalls calls = trivo::SystemSaveCalls();
    calls.write = SlowWrite;
    return trivo::WriteOptionsFile(f.Targets(), path, calls) == trivo::OptionsFileOutcome::Written
               ? 0
               : 1;
}
