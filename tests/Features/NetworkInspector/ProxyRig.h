#pragma once

#include "Features/NetworkInspector/Proxy/ProxyServer.h"
#include "Features/NetworkInspector/Traffic/TrafficStore.h"
#include "Platform/Network/Fake/FakeProxySockets.h"
#include "Platform/Network/Fake/FakeSocketTable.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <optional>

// A proxy server on fake sockets, its reports kept in a traffic store as the
// inspector keeps them: origin.test is 10.0.0.1 and serves ports 80, 8080
// and 443; localhost is 127.0.0.1; the proxy listens on 8888.
class ProxyRig {
public:
    static constexpr quint16 proxyPort = 8888;
    static inline const QString origin = QStringLiteral("10.0.0.1");

    ProxyRig();
    ~ProxyRig();

    Features::NetworkInspector::ProxyServer& server();
    // Makes the server with what the rig holds now, and starts it.
    void start(Core::ProxyConfiguration configuration = {proxyPort, 1000, 131072});

    // A client of this user connected to the proxy, having sent `bytes`.
    std::shared_ptr<Platform::Fake::FakeProxyPeer> client(const QByteArray& bytes);
    // The newest connection the proxy made to the origin at `port`.
    std::shared_ptr<Platform::Fake::FakeProxyPeer> originPeer(quint16 port = 80) const;
    int originConnections(quint16 port = 80) const;
    void run() { sockets.run(); }

    // The refusal the proxy sends: status line, then its plain-text body.
    static QByteArray refusal(const char* statusLine, const QString& body);

    // The one exchange kept; fails the test when there is not exactly one.
    const Features::NetworkInspector::CapturedExchange& only() const;

    Platform::Fake::FakeProxySockets sockets;
    Platform::Fake::FakeSocketTable table;
    Features::NetworkInspector::TrafficStore store{{}, {proxyPort, 1000, 131072}, 0, {}};
    int started = 0;
    int updates = 0;
    QList<std::optional<QString>> stopped;
    QList<quint16> startedPorts;
    // The rule that blocks requests to its host, with its description.
    std::optional<std::pair<QString, QString>> blockRule;
    bool hasAppRules = false;
    Features::NetworkInspector::ClientAttribution attribution;
    Features::NetworkInspector::OriginLimits limits;

private:
    std::unique_ptr<Features::NetworkInspector::ProxyServer> m_server;
};
