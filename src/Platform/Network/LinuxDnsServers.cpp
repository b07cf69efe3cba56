#include "Platform/Network/LinuxDnsServers.h"

#include "Platform/Network/ResolverConfiguration.h"

#include <QFile>

namespace Platform::Linux {

namespace {

QStringList nameserversIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ResolverConfiguration::nameservers(file.read(1 << 16));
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
