#include "Features/Servers/TunnelFailure.h"

#include "Features/Servers/ServerText.h"

#include <QStringList>

#include <initializer_list>

namespace Features::Servers {

namespace {

bool containsAnyOf(const QString& text, std::initializer_list<const char16_t*> patterns)
{
    for (const char16_t* pattern : patterns) {
        if (text.contains(QStringView(pattern)))
            return true;
    }
    return false;
}

QString lastMeaningfulLine(const QString& output)
{
    const QStringList lines = ServerText::lines(output);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->startsWith(u"debug") || line->startsWith(u"OpenSSH_") || line->startsWith(u"Transferred:")
            || line->startsWith(u"Bytes per second:") || ServerText::isBlank(*line))
            continue;
        return *line;
    }
    return QStringLiteral("ssh ended without saying why.");
}

} // namespace

TunnelFailure TunnelFailure::classify(const QString& output)
{
    const QString lower = output.toLower();
    if (lower.contains(u"remote host identification has changed"))
        return {Kind::hostKeyChanged, {}};
    if (lower.contains(u"host key verification failed"))
        return {Kind::hostKeyUnknown, {}};
    if (containsAnyOf(lower, {u"permission denied", u"too many authentication failures"}))
        return {Kind::authenticationFailed, {}};
    if (containsAnyOf(lower, {u"address already in use", u"cannot listen to port", u"remote port forwarding failed",
                              u"could not request local forwarding"}))
        return {Kind::forwardingFailed, {}};
    const QString message = lastMeaningfulLine(output);
    const bool network = containsAnyOf(
        lower, {u"could not resolve hostname", u"connection refused", u"operation timed out", u"connection timed out",
                u"network is unreachable", u"no route to host", u"connection reset", u"broken pipe",
                u"timeout, server", u"connection closed by", u"closed by remote host", u"connection closed",
                u"keepalive"});
    return {network ? Kind::network : Kind::other, message};
}

QString TunnelFailure::tunnelText() const
{
    switch (kind) {
    case Kind::authenticationFailed:
        return QStringLiteral("Permission denied. Tunnels use keys or the agent; a host that asks for a password cannot "
                              "run in the background.");
    case Kind::hostKeyUnknown:
        return QStringLiteral("The server's key is not trusted yet. Connect once in a terminal to accept it.");
    case Kind::hostKeyChanged:
        return QStringLiteral("The server's key has changed since it was last seen. Check with whoever runs it before "
                              "trusting it.");
    case Kind::forwardingFailed: return QStringLiteral("The port is already in use.");
    case Kind::network:
    case Kind::other: return message;
    }
    return message;
}

} // namespace Features::Servers
