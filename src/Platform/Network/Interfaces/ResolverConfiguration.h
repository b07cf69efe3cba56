#pragma once

#include <QByteArray>
#include <QStringList>

namespace Platform {

// A resolv.conf file as the resolver reads it.
class ResolverConfiguration {
public:
    // The addresses of its "nameserver" lines, in order; a line whose
    // address does not parse as IPv4 or IPv6 is passed over.
    static QStringList nameservers(const QByteArray& resolvConf);
    // Whether the servers are only systemd-resolved's local stub, so the
    // real ones are in the resolver's own copy.
    static bool isOnlyLocalStub(const QStringList& servers);
};

} // namespace Platform
