// SPDX-License-Identifier: GPL-3.0-or-later
// Without an Avahi daemon (the system bus pointed at nothing, so the result is the same on a
// desktop that runs one) announcing and looking say why and return at once.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "net/Discovery.h"

namespace trivo::net {
namespace {

class NoDaemon : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/trivo-test-bus");
    }
    void TearDown() override {
        if (saved_.isEmpty()) {
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        } else {
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", saved_);
        }
    }
    QByteArray saved_;
};

TEST_F(NoDaemon, NeitherAnnouncingNorLookingStartsAndEachSaysWhy) {
    QElapsedTimer clock;
    clock.start();
    QString error;
    GameAnnouncer announcer;
    EXPECT_FALSE(announcer.Announce(QStringLiteral("Anna"), 4242, &error));
    EXPECT_EQ(announcer.Problem(), DiscoveryProblem::NoDaemon);
    EXPECT_TRUE(error.contains(QLatin1String("Avahi"))) << error.toStdString();

    error.clear();
    GameBrowser browser;
    EXPECT_FALSE(browser.Start(&error));
    EXPECT_EQ(browser.Problem(), DiscoveryProblem::NoDaemon);
    EXPECT_TRUE(error.contains(QLatin1String("Avahi"))) << error.toStdString();
    // Again, with no error wanted: still refused, nothing held from the first try.
    EXPECT_FALSE(browser.Start(nullptr));
    // "At once": far below any wait a player would notice.
    EXPECT_LT(clock.elapsed(), 5000);
}

}  // namespace
}  // namespace trivo::net
