#include "Platform/Network/Interfaces/ResolverConfiguration.h"

#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace Platform {

QStringList ResolverConfiguration::nameservers(const QByteArray& resolvConf)
{
    QStringList servers;
    for (const QByteArray& line : resolvConf.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || fields[0] != "nameserver")
            continue;
        // A scoped IPv6 address keeps its zone (fe80::1%wlan0).
        const qsizetype zone = fields[1].indexOf('%');
        const QByteArray address = zone < 0 ? fields[1] : fields[1].left(zone);
        in6_addr buffer{};
        if (::inet_pton(AF_INET, address.constData(), &buffer) == 1 || ::inet_pton(AF_INET6, address.constData(), &buffer) == 1)
            servers.append(QString::fromLatin1(fields[1]));
    }
    return servers;
}

bool ResolverConfiguration::isOnlyLocalStub(const QStringList& servers)
{
    if (servers.isEmpty())
        return false;
    for (const QString& server : servers) {
        if (!server.startsWith(QStringLiteral("127.0.0.5")))
            return false;
    }
    return true;
}

} // namespace Platform
