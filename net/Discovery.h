// SPDX-License-Identifier: GPL-3.0-or-later
// Games on the local network, by DNS-SD through the Avahi daemon (libavahi-client): a host
// announces its game, a guest lists the games found. Without a running daemon nothing is
// announced and the list says why; the game is still reached by host and port.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace trivo::net {

// The DNS-SD service type of a hosted game.
inline constexpr char kServiceType[] = "_trivo._tcp";

// Why announcing or looking did not start, for the game to say in the player's language.
enum class DiscoveryProblem {
    None,
    NoDaemon,  // no Avahi daemon runs (or no system bus to reach it): the usual case
    Failed,    // the daemon refused; the English reason says how
};

// Announces one hosted game while it lives.
class GameAnnouncer : public QObject {
    Q_OBJECT

  public:
    explicit GameAnnouncer(QObject* parent = nullptr);
    ~GameAnnouncer() override;
    // The host player's name and the port; false, with the reason, without a daemon.
    bool Announce(const QString& name, quint16 port, QString* error);
    DiscoveryProblem Problem() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Lists the hosted games found, as they come and go.
class GameBrowser : public QObject {
    Q_OBJECT

  public:
    explicit GameBrowser(QObject* parent = nullptr);
    ~GameBrowser() override;
    // Starts looking; false, with the reason, without a daemon.
    bool Start(QString* error);
    DiscoveryProblem Problem() const;

  signals:
    // `name` is the announced name; host and port are resolved.
    void Found(const QString& name, const QString& host, quint16 port);
    void Gone(const QString& name);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace trivo::net
