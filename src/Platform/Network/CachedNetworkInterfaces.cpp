#include "Platform/Network/CachedNetworkInterfaces.h"

namespace Platform {

CachedNetworkInterfaces::CachedNetworkInterfaces(std::unique_ptr<NetworkInterfaces> source,
                                                 std::function<bool()> changed)
    : m_source(std::move(source)), m_changed(std::move(changed))
{
}

std::optional<InterfaceCounters> CachedNetworkInterfaces::counters(const QString& name)
{
    return m_source->counters(name);
}

void CachedNetworkInterfaces::forgetIfChanged()
{
    if (!m_changed())
        return;
    m_types.clear();
    m_addresses.clear();
}

std::optional<QString> CachedNetworkInterfaces::systemType(const QString& name)
{
    const std::lock_guard lock(m_lock);
    forgetIfChanged();
    if (const auto known = m_types.constFind(name); known != m_types.cend())
        return *known;
    return *m_types.insert(name, m_source->systemType(name));
}

std::optional<QString> CachedNetworkInterfaces::firstIPv4Address(const QString& name)
{
    const std::lock_guard lock(m_lock);
    forgetIfChanged();
    if (const auto known = m_addresses.constFind(name); known != m_addresses.cend())
        return *known;
    return *m_addresses.insert(name, m_source->firstIPv4Address(name));
}

} // namespace Platform
