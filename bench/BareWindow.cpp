// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the table window's start-up: a bare Qt window holding a label and a
// button, started and watched the same way (tools/startup-timing.sh).
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A label"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("A button"), &window));
    window.show();
    return application.exec();
}
