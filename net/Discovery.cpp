// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/Discovery.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>
#include <net/if.h>

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QSet>

namespace trivo::net {

namespace {

// Avahi runs its own thread (a threaded poll); everything it calls back happens there with the
// poll's lock held, and reaches the Qt objects only as calls queued to their thread.
struct AvahiSession {
    // Non-null while a session is open; Announce and GameBrowser::Start refuse a second start by
    // it.
    AvahiThreadedPoll* poll = nullptr;
    AvahiClient* client = nullptr;
    // Set once the poll thread has started, so that Close stops only a thread that runs.
    bool running = false;

    // Creates the client before the poll thread starts, so its first callbacks come in this
    // thread. Without a daemon this returns at once: libavahi-client fails fast on the bus.
    bool Open(AvahiClientCallback callback, void* userdata, DiscoveryProblem* problem,
              QString* error) {
        poll = avahi_threaded_poll_new();
        if (!poll) {
            *problem = DiscoveryProblem::Failed;
            *error = QStringLiteral("cannot start the Avahi poll thread");
            return false;
        }
        int err = 0;
        // With no flags set, a missing daemon is an error here and not something the client waits
        // for.
        client = avahi_client_new(avahi_threaded_poll_get(poll), AvahiClientFlags(0), callback,
                                  userdata, &err);
        if (!client) {
            // No daemon, or no system bus to reach one: the game is still reached by address.
            const bool noDaemon = err == AVAHI_ERR_NO_DAEMON || err == AVAHI_ERR_DBUS_ERROR;
            *problem = noDaemon ? DiscoveryProblem::NoDaemon : DiscoveryProblem::Failed;
            *error = noDaemon ? QStringLiteral("no Avahi daemon runs on this machine (%1)")
                                    .arg(QString::fromUtf8(avahi_strerror(err)))
                              : QStringLiteral("Avahi refused: %1")
                                    .arg(QString::fromUtf8(avahi_strerror(err)));
            // The poll stays allocated on this path. The caller runs Close, which frees it and
            // sets it back to null, so that a later attempt is let through.
            return false;
        }
        return true;
    }

    // Call after Open and after creating whatever the session needs from the start: from here on
    // callbacks come in the poll thread, and Avahi objects may be touched from outside only under
    // the poll's lock.
    bool Start(DiscoveryProblem* problem, QString* error) {
        if (avahi_threaded_poll_start(poll) < 0) {
            *problem = DiscoveryProblem::Failed;
            *error = QStringLiteral("cannot start the Avahi poll thread");
            return false;
        }
        running = true;
        return true;
    }

    // Copes with a half-opened session, since each step tests its field and resets it; a second
    // call does nothing. It must not run in the poll thread, which cannot stop itself.
    void Close() {
        // The thread stops first, so no callback runs while its objects go.
        if (running) avahi_threaded_poll_stop(poll);
        running = false;
        if (client) avahi_client_free(client);  // frees its groups, browsers and resolvers
        client = nullptr;
        // The poll goes last because the client's watches and timeouts are registered with it
        // until the client is freed.
        if (poll) avahi_threaded_poll_free(poll);
        poll = nullptr;
    }
};

// Lets callers pass null when they do not want the reason.
void SetError(QString* out, const QString& text) {
    if (out) *out = text;
}

}  // namespace

// --- GameAnnouncer ------------------------------------------------------------------------------

struct GameAnnouncer::Impl {
    GameAnnouncer* q;
    AvahiSession avahi;
    // Made at the first Publish and owned by the client, so it is gone once the session is closed.
    AvahiEntryGroup* group = nullptr;
    char* name = nullptr;  // avahi_malloc'ed: a collision gives it another
    quint16 port = 0;
    DiscoveryProblem problem = DiscoveryProblem::None;

    ~Impl() {
        // Closing first ends the callbacks that read and replace the name; only then can it be
        // freed.
        avahi.Close();
        avahi_free(name);
    }

    // Takes the client as an argument because the first call can come from inside
    // avahi_client_new, before avahi.client has been assigned.
    void Publish(AvahiClient* client) {
        if (!group) group = avahi_entry_group_new(client, &Impl::OnGroup, this);
        if (!group) return;
        // A group with entries is already announced, so a repeated running state adds nothing
        // twice. Whoever wants a new announcement resets the group first.
        if (!avahi_entry_group_is_empty(group)) return;
        // Unspecified interface and protocol mean all of them; the null domain and host leave both
        // to the daemon, and the last null ends the empty list of TXT records.
        int err = avahi_entry_group_add_service(group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                                AvahiPublishFlags(0), name, kServiceType, nullptr,
                                                nullptr, port, nullptr);
        // This result is a clash with a service on this same machine, known at once. Clashes on
        // the network show up after the commit, through OnGroup.
        if (err == AVAHI_ERR_COLLISION) {
            Rename();
            return;
        }
        if (err >= 0) err = avahi_entry_group_commit(group);
        if (err < 0) qWarning("trivo net: cannot announce the game: %s", avahi_strerror(err));
    }

    // Another machine announces the same name: take the next ("Anna #2") and try again.
    void Rename() {
        // The next name is derived from the old one, so the old one is freed only afterwards.
        char* next = avahi_alternative_service_name(name);
        avahi_free(name);
        name = next;
        // Empties the group, without which Publish would take it as already announced and return.
        if (group) avahi_entry_group_reset(group);
        if (avahi.client) Publish(avahi.client);
    }

    // Runs first in the caller's thread, during Open, and later in the poll thread. The running
    // state publishes, at the start as well as after the daemon has settled its host name again.
    static void OnClient(AvahiClient* client, AvahiClientState state, void* userdata) {
        auto* d = static_cast<Impl*>(userdata);
        if (state == AVAHI_CLIENT_S_RUNNING) {
            d->Publish(client);
        } else if (state == AVAHI_CLIENT_S_COLLISION || state == AVAHI_CLIENT_S_REGISTERING) {
            // The machine's host name is being registered or has clashed, so the entries tied to
            // it are withdrawn. The empty group lets the next running state publish them again.
            if (d->group) avahi_entry_group_reset(d->group);
        } else if (state == AVAHI_CLIENT_FAILURE) {
            qWarning("trivo net: the Avahi daemon went away: %s",
                     avahi_strerror(avahi_client_errno(client)));
        }
    }

    static void OnGroup(AvahiEntryGroup* group, AvahiEntryGroupState state, void* userdata) {
        auto* d = static_cast<Impl*>(userdata);
        // Avahi can call this from inside avahi_entry_group_new, before Publish has stored the
        // result.
        d->group = group;
        if (state == AVAHI_ENTRY_GROUP_COLLISION) d->Rename();
    }
};

GameAnnouncer::GameAnnouncer(QObject* parent) : QObject(parent), impl_(std::make_unique<Impl>()) {
    impl_->q = this;
}

GameAnnouncer::~GameAnnouncer() = default;

DiscoveryProblem GameAnnouncer::Problem() const { return impl_->problem; }

bool GameAnnouncer::Announce(const QString& name, quint16 port, QString* error) {
    Impl& d = *impl_;
    if (d.avahi.poll) {
        d.problem = DiscoveryProblem::Failed;
        SetError(error, QStringLiteral("the game is already announced"));
        return false;
    }
    // DNS-SD names are at most 63 bytes of UTF-8; cut at a whole character.
    QString label = name.trimmed().isEmpty() ? QStringLiteral("Trivo") : name.trimmed();
    while (label.toUtf8().size() > 63) label.chop(1);
    // Name and port are set before Open because OnClient may already publish with them during that
    // call.
    d.name = avahi_strdup(label.toUtf8().constData());
    d.port = port;
    QString why;
    // Start is skipped when Open fails, and both failures share one clean-up. The reason goes to a
    // local string first, so the caller's pointer may be null.
    if (!d.avahi.Open(&Impl::OnClient, &d, &d.problem, &why) || !d.avahi.Start(&d.problem, &why)) {
        d.avahi.Close();
        // Freeing the client has freed the group; a stale pointer would make the next Publish skip
        // creating one.
        d.group = nullptr;
        SetError(error, why);
        return false;
    }
    d.problem = DiscoveryProblem::None;
    return true;
}

// --- GameBrowser ---------------------------------------------------------------------------

struct GameBrowser::Impl {
    GameBrowser* q;
    AvahiSession avahi;
    AvahiServiceBrowser* browser = nullptr;
    DiscoveryProblem problem = DiscoveryProblem::None;
    // Qt thread: each name's entries (interface, protocol) seen, so a game announced on two
    // interfaces or over IPv4 and IPv6 shows once and goes when its last entry goes.
    QHash<QString, QSet<QPair<int, int>>> entries;

    ~Impl() { avahi.Close(); }

    // Called in the poll thread; the lambda runs in q's thread, so the entries need no lock. With
    // q as the receiver, Qt drops calls still queued when q is destroyed, and the captured pointer
    // is not used after that.
    void PostFound(const QString& name, int iface, int proto, const QString& host, quint16 port) {
        QMetaObject::invokeMethod(
            q,
            [this, name, iface, proto, host, port] {
                QSet<QPair<int, int>>& seen = entries[name];
                // A game seen on interface 2 over IPv4 and then over IPv6 is emitted once, with
                // the first address; the second sighting only adds its pair to the set.
                const bool first = seen.isEmpty();
                seen.insert({iface, proto});
                if (first) emit q->Found(name, host, port);
            },
            Qt::QueuedConnection);
    }

    void PostGone(const QString& name, int iface, int proto) {
        QMetaObject::invokeMethod(
            q,
            [this, name, iface, proto] {
                auto it = entries.find(name);
                // A service that was never resolved has no entry here, so its removal is not
                // reported.
                if (it == entries.end()) return;
                it->remove({iface, proto});
                // With two pairs stored, the first removal leaves one and stays silent; the second
                // empties the set, drops the name and emits Gone.
                if (!it->isEmpty()) return;
                entries.erase(it);
                emit q->Gone(name);
            },
            Qt::QueuedConnection);
    }

    static void OnClient(AvahiClient* client, AvahiClientState state, void* userdata) {
        if (state == AVAHI_CLIENT_FAILURE) {
            qWarning("trivo net: the Avahi daemon went away: %s",
                     avahi_strerror(avahi_client_errno(client)));
        }
        (void)userdata;
    }

    // A new service is only a name, so it goes through a resolver and reaches PostFound from
    // OnResolve. A removal needs no address and is posted directly. The remaining events, such as
    // the end of the first batch, are ignored.
    static void OnBrowse(AvahiServiceBrowser* b, AvahiIfIndex iface, AvahiProtocol proto,
                         AvahiBrowserEvent event, const char* name, const char* type,
                         const char* domain, AvahiLookupResultFlags, void* userdata) {
        auto* d = static_cast<Impl*>(userdata);
        if (event == AVAHI_BROWSER_NEW) {
            // The resolver frees itself in its callback; the client frees any left over.
            avahi_service_resolver_new(avahi_service_browser_get_client(b), iface, proto, name,
                                       type, domain, AVAHI_PROTO_UNSPEC, AvahiLookupFlags(0),
                                       &Impl::OnResolve, d);
        } else if (event == AVAHI_BROWSER_REMOVE) {
            // The strings belong to Avahi and last only for the callback, so they are copied into
            // a QString before the call is queued.
            d->PostGone(QString::fromUtf8(name), iface, proto);
        } else if (event == AVAHI_BROWSER_FAILURE) {
            qWarning("trivo net: looking for games failed: %s",
                     avahi_strerror(avahi_client_errno(avahi_service_browser_get_client(b))));
        }
    }

    static void OnResolve(AvahiServiceResolver* r, AvahiIfIndex iface, AvahiProtocol proto,
                          AvahiResolverEvent event, const char* name, const char*, const char*,
                          const char*, const AvahiAddress* address, uint16_t port, AvahiStringList*,
                          AvahiLookupResultFlags, void* userdata) {
        auto* d = static_cast<Impl*>(userdata);
        // A failed lookup posts nothing but still reaches the free at the end.
        if (event == AVAHI_RESOLVER_FOUND && address) {
            char text[AVAHI_ADDRESS_STR_MAX];
            avahi_address_snprint(text, sizeof text, address);
            QString host = QString::fromLatin1(text);
            // A link-local IPv6 address is reached only through its interface.
            if (address->proto == AVAHI_PROTO_INET6 && host.startsWith(QLatin1String("fe80"))) {
                char ifname[IF_NAMESIZE] = {};
                // On interface eth0, fe80::1 becomes fe80::1%eth0. If the interface has vanished
                // meanwhile, the address stays without a suffix.
                if (if_indextoname(static_cast<unsigned>(iface), ifname)) {
                    host += QLatin1Char('%') + QString::fromLatin1(ifname);
                }
            }
            d->PostFound(QString::fromUtf8(name), iface, proto, host, port);
        }
        // A resolver left alive would keep following the service and call back again, so one
        // answer of either kind ends it.
        avahi_service_resolver_free(r);
    }
};

GameBrowser::GameBrowser(QObject* parent) : QObject(parent), impl_(std::make_unique<Impl>()) {
    impl_->q = this;
}

GameBrowser::~GameBrowser() = default;

DiscoveryProblem GameBrowser::Problem() const { return impl_->problem; }

bool GameBrowser::Start(QString* error) {
    Impl& d = *impl_;
    if (d.avahi.poll) {
        d.problem = DiscoveryProblem::Failed;
        SetError(error, QStringLiteral("already looking for games"));
        return false;
    }
    QString why;
    if (!d.avahi.Open(&Impl::OnClient, &d, &d.problem, &why)) {
        d.avahi.Close();
        SetError(error, why);
        return false;
    }
    // Made between Open and Start, while no poll thread runs, so neither the poll's lock nor care
    // about early callbacks is needed.
    d.browser =
        avahi_service_browser_new(d.avahi.client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, kServiceType,
                                  nullptr, AvahiLookupFlags(0), &Impl::OnBrowse, &d);
    if (!d.browser) {
        d.problem = DiscoveryProblem::Failed;
        // The reason is read from the client, so it must be put together before Close frees it.
        why = QStringLiteral("Avahi refused to look for games: %1")
                  .arg(QString::fromUtf8(avahi_strerror(avahi_client_errno(d.avahi.client))));
        d.avahi.Close();
        SetError(error, why);
        return false;
    }
    if (!d.avahi.Start(&d.problem, &why)) {
        d.avahi.Close();
        // Close has freed the browser along with its client.
        d.browser = nullptr;
        SetError(error, why);
        return false;
    }
    d.problem = DiscoveryProblem::None;
    return true;
}

}  // namespace trivo::net
