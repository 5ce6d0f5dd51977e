// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main with a Qt event loop for the session's tests: sockets and timers need a
// QCoreApplication, and nothing here needs a screen.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
