#include "Platform/Network/Interfaces/CachedNetworkInterfaces.h"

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

std::optional<QString> CachedNetworkInterfaces::kept(QHash<QString, std::optional<QString>>& known,
                                                    const QString& name,
                                                    std::optional<QString> (NetworkInterfaces::*read)(const QString&))
{
    const std::lock_guard lock(m_lock);
    if (m_changed()) {
        m_types.clear();
        m_addresses.clear();
    }
    if (const auto found = known.constFind(name); found != known.cend())
        return *found;
    return *known.insert(name, (m_source.get()->*read)(name));
}

std::optional<QString> CachedNetworkInterfaces::systemType(const QString& name)
{
    return kept(m_types, name, &NetworkInterfaces::systemType);
}

std::optional<QString> CachedNetworkInterfaces::firstIPv4Address(const QString& name)
{
    return kept(m_addresses, name, &NetworkInterfaces::firstIPv4Address);
}

} // namespace Platform
