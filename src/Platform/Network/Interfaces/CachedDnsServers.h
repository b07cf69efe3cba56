#pragma once

#include "Platform/Network/Interfaces/DnsServers.h"

#include <functional>
#include <memory>
#include <mutex>

namespace Platform {

// Another source's name servers, read again only after `changed` says its
// files may differ.
class CachedDnsServers : public DnsServers {
public:
    CachedDnsServers(std::unique_ptr<DnsServers> source, std::function<bool()> changed);
    QStringList servers() override;

private:
    std::unique_ptr<DnsServers> m_source;
    std::function<bool()> m_changed;
    std::mutex m_lock;
    QStringList m_servers;
};

} // namespace Platform
