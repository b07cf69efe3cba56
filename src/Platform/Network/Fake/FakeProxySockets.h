#pragma once

#include "Platform/Network/Proxy/ProxySockets.h"
#include "Platform/Network/Sockets/SocketEndpoint.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>

#include <cerrno>
#include <chrono>
#include <memory>
#include <vector>

namespace Platform::Fake {

// The test's end of one connection a proxy loop holds: a client that reached
// the proxy, or an origin the proxy reached. In memory; nothing moves until
// the test runs the sockets.
class FakeProxyPeer {
public:
    struct Connection;
    explicit FakeProxyPeer(std::shared_ptr<Connection> connection);

    // What the test sends; the proxy reads it in reads of at most 64 KiB.
    void write(const QByteArray& bytes);
    // The end of what the test sends: after the bytes, the proxy reads the end.
    void closeWrite();
    // The connection breaks: the proxy's next read fails with `error` and its sends with EPIPE.
    void reset(int error = ECONNRESET);

    // All the proxy has sent so far.
    QByteArray received() const;
    // The proxy ended its sending (a final send) after what was received.
    bool isEnded() const;
    // The proxy closed the connection.
    bool isClosed() const;
    // This end as the proxy sees it: the client's address and port.
    SocketEndpoint endpoint() const;

private:
    std::shared_ptr<Connection> m_connection;
};

// Sockets in memory for the proxy's tests: its listeners take connections a
// test opens, its connections reach the origins a test serves, names resolve
// as a test lists them, and time moves only when a test advances it. Every
// loop runs on the test's thread when the test runs the sockets.
class FakeProxySockets : public ProxySockets {
public:
    // What an origin address does with the proxy's connections.
    enum class Answer { accept, refuse, hold };

    FakeProxySockets();
    ~FakeProxySockets() override;

    std::unique_ptr<ProxyEventLoop> makeLoop() override;
    // The addresses of `names`; a name not listed does not resolve.
    QList<QByteArray> resolve(const QString& host) override;

    // Names and what they resolve to ("127.0.0.1", "::1").
    QMap<QString, QStringList> names;
    // Ports another program listens on: a listener there fails with EADDRINUSE.
    QSet<quint16> portsInUse;
    // When set, every listener fails with this errno.
    int listenError = 0;
    int resolutions = 0;
    // Bytes that passed unseen: held by one stream and sent on by another.
    qint64 heldBytes = 0;

    // An origin at `address` (text) and `port`: it accepts, refuses with
    // `error`, or never answers. An address nobody serves refuses.
    void serve(const QString& address, quint16 port, Answer answer = Answer::accept, int error = ECONNREFUSED);
    // The connections the proxy made to that origin, oldest first.
    QList<std::shared_ptr<FakeProxyPeer>> accepted(const QString& address, quint16 port) const;

    // A client connecting to the proxy listening on `port` (from its own
    // port `fromPort`, or a new one); none when nothing listens there.
    std::shared_ptr<FakeProxyPeer> connectClient(quint16 port, quint16 fromPort = 0);

    // Runs every loop until nothing more happens.
    void run();
    // Moves time on, fires the timers due and runs.
    void advance(std::chrono::milliseconds time);

    struct Network;

private:
    std::shared_ptr<Network> m_network;
};

} // namespace Platform::Fake
