#pragma once

#include "Core/Settings/Records/ProxyConfiguration.h"
#include "Features/NetworkInspector/Proxy/ClientAttribution.h"
#include "Features/NetworkInspector/Proxy/OriginLimits.h"
#include "Features/NetworkInspector/Proxy/OriginSlots.h"
#include "Features/NetworkInspector/Proxy/ProxyCallbacks.h"
#include "Features/NetworkInspector/Proxy/UpstreamsInFlight.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace Platform {
class ProxyEventLoop;
class ProxyListener;
class ProxySockets;
class SocketTable;
} // namespace Platform

namespace Features::NetworkInspector {

class ProxyConnection;

// What one proxy server shares with its connections. The configuration and
// the capture switch are written from the owner's thread; everything else is
// touched on the server's loop only.
struct ProxyContext {
    ProxyContext(Platform::ProxySockets& sockets, Platform::SocketTable& socketTable, ProxyCallbacks callbacks,
                 ClientAttribution attribution, Core::ProxyConfiguration configuration, OriginLimits limits);
    ~ProxyContext();

    Core::ProxyConfiguration configuration() const;
    void setConfiguration(const Core::ProxyConfiguration& configuration);

    Platform::ProxySockets& sockets;
    Platform::SocketTable& socketTable;
    const ProxyCallbacks callbacks;
    const ClientAttribution attribution;
    const OriginLimits limits;
    std::atomic<bool> capturing{true};

    // On the loop.
    Platform::ProxyEventLoop* loop = nullptr;
    std::unique_ptr<Platform::ProxyListener> listener;
    std::optional<quint16> boundPort;
    std::unordered_map<const ProxyConnection*, std::shared_ptr<ProxyConnection>> connections;
    UpstreamsInFlight upstreams;
    OriginSlots originSlots{limits.connectionsPerOrigin, limits.idleConnections};

private:
    mutable std::mutex m_lock;
    Core::ProxyConfiguration m_configuration;
};

} // namespace Features::NetworkInspector
