#pragma once

#include <QString>
#include <QStringList>

namespace Features::Servers {

struct SSHServer;
struct Tunnel;

// The arguments of ssh for one tunnel, without the program itself: no shell
// reads them, and "--" comes before the destination.
class TunnelCommand {
public:
    static QStringList arguments(const Tunnel& tunnel, const SSHServer& server, const QString& home);
    // A bare IPv6 address in brackets, so the forward's colons stay fields.
    static QString forwardHost(const QString& host);
};

} // namespace Features::Servers
