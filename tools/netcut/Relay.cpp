// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/netcut/Relay.h"

#include <QTcpSocket>
#include <algorithm>
#include <array>
#include <utility>

namespace trivo::netcut {

namespace {

constexpr int Index(From from) { return from == From::Client ? 0 : 1; }
const char* Name(From from) { return from == From::Client ? "client" : "server"; }

}  // namespace

// Reads frames (a 4-byte big-endian length, then that many bytes) out of a byte stream in
// whatever pieces it comes.
struct FrameReader {
    std::array<unsigned char, 4> header{};
    int headerHave = 0;
    std::uint64_t bodyLeft = 0;
    std::uint64_t size = 0;  // of the frame being read, or of the last one ended
    std::int64_t frames = 0;

    bool InBody() const { return headerHave == 4; }
    std::uint64_t BodyRead() const { return size - bodyLeft; }

    // Reads at most n bytes and no further than the end of a header, or of a frame (then
    // `ended`), or `bodyLimit` bytes of a body: how many bytes it took.
    std::int64_t Next(const char* data, std::int64_t n, bool& ended,
                      std::uint64_t bodyLimit = UINT64_MAX) {
        ended = false;
        std::int64_t i = 0;
        if (!InBody()) {
            while (i < n && headerHave < 4)
                header[headerHave++] = static_cast<unsigned char>(data[i++]);
            if (headerHave < 4) return i;
            bodyLeft = size = (std::uint64_t{header[0]} << 24) | (std::uint64_t{header[1]} << 16) |
                              (std::uint64_t{header[2]} << 8) | header[3];
            if (bodyLeft > 0) return i;
        } else {
            const auto take = std::min({bodyLeft, static_cast<std::uint64_t>(n - i), bodyLimit});
            bodyLeft -= take;
            i += static_cast<std::int64_t>(take);
        }
        if (bodyLeft == 0) {
            headerHave = 0;
            ++frames;
            ended = true;
        }
        return i;
    }
};

// One accepted connection and its connection to the target.
struct Relay::Link {
    int number = 0;
    std::array<QTcpSocket*, 2> socket{};  // by Index(From)
    std::array<std::int64_t, 2> bytes{};  // passed from each side
    bool targetUp = false;
    FrameReader counted;                // the frames of the side the cut counts
    std::int64_t countedFrames = 0;     // of them, those of the sizes the plan counts
    bool halfway = false;               // the cut's frame is half passed
    std::array<FrameReader, 2> logged;  // every frame, for the log
};

Relay::Relay(QString targetHost, quint16 targetPort, CutPlan plan, QObject* parent)
    : QObject(parent), targetHost_(std::move(targetHost)), targetPort_(targetPort), plan_(plan) {
    connect(&server_, &QTcpServer::newConnection, this, &Relay::Accept);
}

Relay::~Relay() {
    for (Link* link : links_) {
        for (QTcpSocket* socket : link->socket) {
            socket->disconnect(this);
            socket->abort();
            delete socket;
        }
        delete link;
    }
}

bool Relay::Listen(quint16 port, QString* error) {
    if (server_.listen(QHostAddress::LocalHost, port)) return true;
    if (error) *error = server_.errorString();
    return false;
}

void Relay::Accept() {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        client->setParent(nullptr);
        auto* link = new Link;
        link->number = ++accepted_;
        link->socket[Index(From::Client)] = client;
        auto* target = new QTcpSocket;
        link->socket[Index(From::Server)] = target;
        links_.push_back(link);
        emit Note(QStringLiteral("connection %1 accepted").arg(link->number));

        // The client's bytes wait in its socket until the target answers.
        connect(target, &QTcpSocket::connected, this, [this, link] {
            link->targetUp = true;
            if (Pass(link, From::Client)) Pass(link, From::Server);
        });
        for (const From from : {From::Client, From::Server}) {
            QTcpSocket* socket = link->socket[Index(from)];
            connect(socket, &QTcpSocket::readyRead, this, [this, link, from] { Pass(link, from); });
            // A side that leaves ends the other once what it sent has passed.
            connect(socket, &QTcpSocket::disconnected, this, [this, link, from] {
                if (!Pass(link, from)) return;
                emit Note(QStringLiteral("connection %1 closed by the %2")
                              .arg(link->number)
                              .arg(QLatin1String(Name(from))));
                QTcpSocket* other = link->socket[1 - Index(from)];
                if (other->state() == QAbstractSocket::UnconnectedState) return Drop(link);
                other->disconnectFromHost();
            });
            // The target refused, or a side vanished: the other goes too.
            connect(socket, &QTcpSocket::errorOccurred, this, [this, link, socket] {
                if (socket->state() != QAbstractSocket::UnconnectedState) return;
                emit Note(QStringLiteral("connection %1: %2")
                              .arg(link->number)
                              .arg(socket->errorString()));
                Drop(link);
            });
        }
        target->connectToHost(targetHost_, targetPort_);
    }
}

bool Relay::Counted(From from) const {
    return plan_.at != CutAt::Never && from == plan_.from && (plan_.everyTime || cuts_ == 0);
}

bool Relay::Due(const Link* link) const {
    if (plan_.at == CutAt::Bytes) return link->bytes[Index(plan_.from)] >= plan_.count;
    return link->halfway || link->countedFrames >= plan_.count;
}

std::int64_t Relay::Allowed(Link* link, const char* data, std::int64_t size) {
    if (plan_.at == CutAt::Bytes) {
        const std::int64_t left = plan_.count - link->bytes[Index(plan_.from)];
        return std::clamp<std::int64_t>(left, 0, size);
    }
    FrameReader& reader = link->counted;
    const auto sized = [this](std::uint64_t n) { return n >= plan_.minSize && n <= plan_.maxSize; };
    std::int64_t taken = 0;
    while (taken < size) {
        // The frame the cut falls in, halfway through its body.
        const bool cutFrame = plan_.midFrame && reader.InBody() && sized(reader.size) &&
                              link->countedFrames + 1 == plan_.count;
        const std::uint64_t half = reader.size / 2;
        if (cutFrame && reader.BodyRead() >= half) {
            link->halfway = true;
            break;
        }
        bool ended = false;
        taken += reader.Next(data + taken, size - taken, ended,
                             cutFrame ? half - reader.BodyRead() : UINT64_MAX);
        if (ended && sized(reader.size) && ++link->countedFrames >= plan_.count) break;
    }
    return taken;
}

void Relay::LogFrames(Link* link, From from, const char* data, std::int64_t size) {
    FrameReader& reader = link->logged[Index(from)];
    for (std::int64_t taken = 0; taken < size;) {
        bool ended = false;
        taken += reader.Next(data + taken, size - taken, ended);
        if (ended) {
            emit Note(QStringLiteral("connection %1 frame %2 from the %3: %4 bytes")
                          .arg(link->number)
                          .arg(reader.frames)
                          .arg(QLatin1String(Name(from)))
                          .arg(reader.size));
        }
    }
}

bool Relay::Pass(Link* link, From from) {
    if (!link->targetUp) return true;
    QTcpSocket* in = link->socket[Index(from)];
    QTcpSocket* out = link->socket[1 - Index(from)];
    while (in->bytesAvailable() > 0) {
        const bool counted = Counted(from);
        if (counted && Due(link)) break;
        const QByteArray data = in->readAll();
        const std::int64_t allowed =
            counted ? Allowed(link, data.constData(), data.size()) : data.size();
        if (allowed > 0) out->write(data.constData(), allowed);
        if (logFrames_) LogFrames(link, from, data.constData(), allowed);
        link->bytes[Index(from)] += allowed;
        if (counted && Due(link)) break;
    }
    if (!Counted(from) || !Due(link)) return true;
    const QString why =
        plan_.at == CutAt::Bytes
            ? QStringLiteral("%1 bytes").arg(link->bytes[Index(from)])
            : QStringLiteral("%1 frames%2")
                  .arg(link->countedFrames)
                  .arg(link->halfway ? QStringLiteral(" and half of the next") : QString());
    Cut(link, QStringLiteral("after %1 from the %2").arg(why, QLatin1String(Name(from))));
    return false;
}

void Relay::Cut(Link* link, const QString& why) {
    ++cuts_;
    emit Note(QStringLiteral("connection %1 cut %2").arg(link->number).arg(why));
    // What passed before the point reaches the other side; nothing after it does.
    for (QTcpSocket* socket : link->socket) {
        socket->disconnect(this);
        socket->flush();
    }
    Drop(link);
}

void Relay::CutNow() {
    const std::vector<Link*> open = links_;
    for (Link* link : open) Cut(link, QStringLiteral("on request"));
}

void Relay::Drop(Link* link) {
    const auto it = std::find(links_.begin(), links_.end(), link);
    if (it == links_.end()) return;
    links_.erase(it);
    for (QTcpSocket* socket : link->socket) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    delete link;
}

}  // namespace trivo::netcut
