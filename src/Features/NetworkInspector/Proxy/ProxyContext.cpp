#include "Features/NetworkInspector/Proxy/ProxyContext.h"

#include "Features/NetworkInspector/Proxy/ProxyConnection.h"
#include "Platform/Network/Proxy/ProxyListener.h"

namespace Features::NetworkInspector {

ProxyContext::ProxyContext(Platform::ProxySockets& sockets, Platform::SocketTable& socketTable,
                           ProxyCallbacks callbacks, ClientAttribution attribution,
                           Core::ProxyConfiguration configuration, OriginLimits limits)
    : sockets(sockets)
    , socketTable(socketTable)
    , callbacks(std::move(callbacks))
    , attribution(std::move(attribution))
    , limits(limits)
    , m_configuration(configuration)
{
}

ProxyContext::~ProxyContext() = default;

Core::ProxyConfiguration ProxyContext::configuration() const
{
    std::lock_guard lock(m_lock);
    return m_configuration;
}

void ProxyContext::setConfiguration(const Core::ProxyConfiguration& configuration)
{
    std::lock_guard lock(m_lock);
    m_configuration = configuration;
}

} // namespace Features::NetworkInspector
