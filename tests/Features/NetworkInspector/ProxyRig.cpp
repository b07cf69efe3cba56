#include "Features/NetworkInspector/ProxyRig.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Features::NetworkInspector;

ProxyRig::ProxyRig()
{
    table.everyOwner = ::getuid();
    sockets.names = {{"origin.test", {origin}}, {"ORIGIN.test", {origin}}, {"localhost", {"127.0.0.1"}},
                     {"127.0.0.1", {"127.0.0.1"}}, {"::1", {"::1"}}};
    for (quint16 port : {quint16(80), quint16(8080), quint16(443)})
        sockets.serve(origin, port);
}

ProxyRig::~ProxyRig() = default;

ProxyServer& ProxyRig::server()
{
    return *m_server;
}

void ProxyRig::start(Core::ProxyConfiguration configuration)
{
    ProxyCallbacks callbacks;
    callbacks.onStarted = [this](quint16 port) { startedPorts.append(port); };
    callbacks.onStopped = [this](const std::optional<QString>& message) { stopped.append(message); };
    callbacks.onExchangeStarted = [this](const CapturedExchange& exchange) {
        ++started;
        store.add(exchange);
    };
    callbacks.onExchangeFinished = [this](const QUuid& id, const ExchangeUpdate& update) {
        ++updates;
        store.update(id, update);
    };
    callbacks.blockRule = [this](const QString& host, const std::optional<QString>&,
                                 const std::optional<QString>& processName) -> std::optional<QString> {
        if (!blockRule || host != blockRule->first)
            return std::nullopt;
        if (hasAppRules && processName != QStringLiteral("Browser"))
            return std::nullopt;
        return blockRule->second;
    };
    callbacks.hasAppRules = [this] { return hasAppRules; };
    m_server = std::make_unique<ProxyServer>(sockets, table, configuration, callbacks, attribution, limits);
    m_server->start();
    sockets.run();
}

std::shared_ptr<Platform::Fake::FakeProxyPeer> ProxyRig::client(const QByteArray& bytes)
{
    std::shared_ptr<Platform::Fake::FakeProxyPeer> peer = sockets.connectClient(proxyPort);
    EXPECT_TRUE(peer) << "nothing listens on the proxy's port";
    if (!peer)
        return peer;
    peer->write(bytes);
    sockets.run();
    return peer;
}

std::shared_ptr<Platform::Fake::FakeProxyPeer> ProxyRig::originPeer(quint16 port) const
{
    const auto peers = sockets.accepted(origin, port);
    EXPECT_FALSE(peers.isEmpty()) << "the proxy did not reach the origin at " << port;
    return peers.isEmpty() ? nullptr : peers.last();
}

int ProxyRig::originConnections(quint16 port) const
{
    return int(sockets.accepted(origin, port).size());
}

QByteArray ProxyRig::refusal(const char* statusLine, const QString& body)
{
    const QByteArray text = body.toUtf8();
    return QByteArray("HTTP/1.1 ") + statusLine + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(text.size()) + "\r\nConnection: close\r\n\r\n" + text;
}

const CapturedExchange& ProxyRig::only() const
{
    static const CapturedExchange none;
    EXPECT_EQ(store.exchanges.size(), 1);
    return store.exchanges.isEmpty() ? none : store.exchanges.first();
}
