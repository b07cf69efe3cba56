#include "Platform/Network/Interfaces/LinuxDnsServers.h"

#include "Base/Files/SmallFile.h"
#include "Platform/Network/Interfaces/ResolverConfiguration.h"

namespace Platform::Linux {

namespace {

QStringList nameserversIn(const QString& path)
{
    const std::optional<QByteArray> text = Base::SmallFile::read(path, 1 << 16);
    return text ? ResolverConfiguration::nameservers(*text) : QStringList();
}

} // namespace

LinuxDnsServers::LinuxDnsServers(QString resolvConf, QString resolvedConf)
    : m_resolvConf(std::move(resolvConf)), m_resolvedConf(std::move(resolvedConf))
{
}

QStringList LinuxDnsServers::servers()
{
    const QStringList servers = nameserversIn(m_resolvConf);
    if (!ResolverConfiguration::isOnlyLocalStub(servers))
        return servers;
    const QStringList upstream = nameserversIn(m_resolvedConf);
    return upstream.isEmpty() ? servers : upstream;
}

} // namespace Platform::Linux
