// SPDX-License-Identifier: GPL-3.0-or-later
// A TCP relay for tests of the network match: every connection it accepts is joined to a
// target host and port, the bytes pass both ways, and the relay cuts both sockets at a chosen
// point, as a network that drops the line does. The point is counted in bytes or in frames
// (a 4-byte big-endian length and a body, as the session sends them) from one side, or it is
// the moment the owner calls CutNow (the program does on SIGUSR1). Nothing in it runs on a
// timer: a cut happens on the byte that reaches the point, so a test can say exactly where
// the line drops.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <cstdint>
#include <vector>

class QTcpSocket;

namespace trivo::netcut {

enum class CutAt { Never, Bytes, Frames };
enum class From { Client, Server };  // the side that dialled the relay, or the target

struct CutPlan {
    CutAt at = CutAt::Never;
    From from = From::Client;
    std::int64_t count = 0;  // bytes, or whole frames, passed from `from` before the cut
    bool everyTime = false;  // false: only the first connection to reach the point is cut
    // Frames: only those with a body of minSize..maxSize bytes count (the other frames pass);
    // with midFrame the cut falls halfway through the count-th one's body instead of after it.
    std::uint64_t minSize = 0;
    std::uint64_t maxSize = UINT64_MAX;
    bool midFrame = false;
};

class Relay : public QObject {
    Q_OBJECT

  public:
    Relay(QString targetHost, quint16 targetPort, CutPlan plan, QObject* parent = nullptr);
    ~Relay() override;

    // Listens on loopback; 0 lets the system pick the port. False with the reason.
    bool Listen(quint16 port, QString* error);
    quint16 Port() const { return server_.serverPort(); }
    // A note for every frame that passes, either way: its number and size.
    void SetLogFrames(bool on) { logFrames_ = on; }
    // Cuts every connection open now.
    void CutNow();
    int Cuts() const { return cuts_; }

  signals:
    // One line for the log on each event: accepted, cut, closed.
    void Note(const QString& line);

  private:
    struct Link;
    void Accept();
    // Passes what `from` sent; false when that reached the cut (the link is gone).
    bool Pass(Link* link, From from);
    // Whether this side's bytes count towards a cut still to come, and whether it is reached.
    bool Counted(From from) const;
    bool Due(const Link* link) const;
    // How many of `size` bytes from the counted side may pass before the cut.
    std::int64_t Allowed(Link* link, const char* data, std::int64_t size);
    void LogFrames(Link* link, From from, const char* data, std::int64_t size);
    void Cut(Link* link, const QString& why);
    void Drop(Link* link);

    QString targetHost_;
    quint16 targetPort_;
    CutPlan plan_;
    QTcpServer server_;
    std::vector<Link*> links_;
    bool logFrames_ = false;
    int cuts_ = 0;
    int accepted_ = 0;
};

}  // namespace trivo::netcut
