#include "Platform/Network/Interfaces/CachedDnsServers.h"

namespace Platform {

CachedDnsServers::CachedDnsServers(std::unique_ptr<DnsServers> source, std::function<bool()> changed)
    : m_source(std::move(source)), m_changed(std::move(changed))
{
}

QStringList CachedDnsServers::servers()
{
    const std::lock_guard lock(m_lock);
    if (m_changed())
        m_servers = m_source->servers();
    return m_servers;
}

} // namespace Platform
