#pragma once

#include "Core/Settings/Records/ProxyConfiguration.h"
#include "Features/NetworkInspector/Proxy/ClientAttribution.h"
#include "Features/NetworkInspector/Proxy/OriginLimits.h"
#include "Features/NetworkInspector/Proxy/ProxyCallbacks.h"

#include <memory>

namespace Platform {
class ProxyEventLoop;
class ProxySockets;
class SocketTable;
} // namespace Platform

namespace Features::NetworkInspector {

struct ProxyContext;

// The local proxy: listens on 127.0.0.1 at the configured port, takes each
// client of this user into a ProxyConnection and forgets it when it ends.
// All its work runs on one loop thread of its own, made at the first start;
// it reports through the callbacks on that thread. A connection from another
// user of the machine is closed unanswered.
class ProxyServer {
public:
    ProxyServer(Platform::ProxySockets& sockets, Platform::SocketTable& socketTable,
                Core::ProxyConfiguration configuration, ProxyCallbacks callbacks, ClientAttribution attribution = {},
                OriginLimits limits = {});
    ~ProxyServer();
    ProxyServer(const ProxyServer&) = delete;
    ProxyServer& operator=(const ProxyServer&) = delete;

    // Closes what runs, then listens; onStarted or onStopped follows.
    void start();
    // Closes the listener and every connection, without onStopped.
    void stop();

    // Read by connections whenever they need a limit; a new port counts at the next start.
    Core::ProxyConfiguration configuration() const;
    void setConfiguration(const Core::ProxyConfiguration& configuration);
    // Off: everything is still relayed, nothing is reported.
    bool isCapturing() const;
    void setCapturing(bool capturing);

private:
    std::shared_ptr<ProxyContext> m_context;
    std::unique_ptr<Platform::ProxyEventLoop> m_loop;
};

} // namespace Features::NetworkInspector
