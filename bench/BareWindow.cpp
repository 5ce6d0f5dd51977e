// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the table window's start-up: a bare Qt window holding a label and a
// button, started and watched the same way (tools/startup-timing.sh). With --pixels WxH it
// takes that many pixels on the screen (the table window's), so that what a window of that
// size costs (its backing store filled and sent to the server) is told apart from what the
// table adds to it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    int width = 0, height = 0;
    if (argc == 3 && std::strcmp(argv[1], "--pixels") == 0) {
        if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            std::fputs("usage: trivo_bare_window [--pixels WIDTHxHEIGHT]\n", stderr);
            return 2;
        }
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A label"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("A button"), &window));
    if (width > 0) {
        // Qt sizes windows in device-independent pixels; the screen's ratio turns them back.
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        window.resize(qRound(width / ratio), qRound(height / ratio));
    }
    window.show();
    return application.exec();
}
