#include "Features/NetworkInspector/Proxy/UpstreamsInFlight.h"

#include <vector>

namespace Features::NetworkInspector {

QString UpstreamsInFlight::key(const QString& host, quint16 port)
{
    return host.toLower() + u':' + QString::number(port);
}

void UpstreamsInFlight::begin(const QString& host, quint16 port, const void* owner, OnLoop onLoop)
{
    m_owners[key(host, port)][owner] = std::move(onLoop);
}

void UpstreamsInFlight::end(const QString& host, quint16 port, const void* owner)
{
    const auto found = m_owners.find(key(host, port));
    if (found == m_owners.end())
        return;
    found->second.erase(owner);
    if (found->second.empty())
        m_owners.erase(found);
}

int UpstreamsInFlight::count(const QString& host, quint16 port) const
{
    const auto found = m_owners.find(key(host, port));
    return found == m_owners.end() ? 0 : int(found->second.size());
}

void UpstreamsInFlight::loopDetected(const QString& host, quint16 port)
{
    const auto found = m_owners.find(key(host, port));
    if (found == m_owners.end())
        return;
    // Copied first: each function may end its own entry.
    std::vector<OnLoop> functions;
    for (const auto& [owner, onLoop] : found->second)
        functions.push_back(onLoop);
    for (const OnLoop& onLoop : functions)
        onLoop();
}

} // namespace Features::NetworkInspector
