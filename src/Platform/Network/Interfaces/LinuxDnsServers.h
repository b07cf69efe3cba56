#pragma once

#include "Platform/Network/Interfaces/DnsServers.h"

#include <QString>

namespace Platform::Linux {

// The resolver's configuration file; where it names only systemd-resolved's
// local stub, the servers resolved forwards to, from its own copy.
class LinuxDnsServers : public DnsServers {
public:
    explicit LinuxDnsServers(QString resolvConf = QStringLiteral("/etc/resolv.conf"),
                             QString resolvedConf = QStringLiteral("/run/systemd/resolve/resolv.conf"));

    QStringList servers() override;
    // The files `servers` reads.
    QStringList files() const { return {m_resolvConf, m_resolvedConf}; }

private:
    QString m_resolvConf;
    QString m_resolvedConf;
};

} // namespace Platform::Linux
