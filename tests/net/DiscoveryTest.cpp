// SPDX-License-Identifier: GPL-3.0-or-later
// Without an Avahi daemon (the system bus pointed at nothing, so the result is the same on a
// desktop that runs one) announcing and looking say why and return at once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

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

// Where a daemon runs (a desktop), a game announced is found with its port, and goes when its
// announcer does. Without one there is nothing to find, and the test says so.
TEST(Discovery, AnAnnouncedGameIsFoundAndGoesWithItsAnnouncer) {
    const QString name = QStringLiteral("trivo test %1").arg(QCoreApplication::applicationPid());
    auto announcer = std::make_unique<GameAnnouncer>();
    QString error;
    if (!announcer->Announce(name, 41234, &error)) {
        ASSERT_EQ(announcer->Problem(), DiscoveryProblem::NoDaemon) << error.toStdString();
        // The script that starts a private daemon wants the test to run.
        ASSERT_TRUE(qEnvironmentVariableIsEmpty("TRIVO_EXPECT_AVAHI")) << error.toStdString();
        GTEST_SKIP() << "no Avahi daemon here: " << error.toStdString();
    }
    GameBrowser browser;
    QSignalSpy found(&browser, &GameBrowser::Found);
    QSignalSpy gone(&browser, &GameBrowser::Gone);
    ASSERT_TRUE(browser.Start(&error)) << error.toStdString();
    auto foundOurs = [&] {
        for (const QList<QVariant>& args : found) {
            if (args.at(0).toString() == name) return args.at(2).toInt() == 41234;
        }
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(foundOurs, 20000));
    announcer.reset();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QList<QVariant>& args : gone) {
                if (args.at(0).toString() == name) return true;
            }
            return false;
        },
        20000));
}

}  // namespace
}  // namespace trivo::net
