#include "Features/NetworkInspector/Proxy/ProxyTexts.h"

#include "Base/SystemError.h"

#include <cerrno>

namespace Features::NetworkInspector {

QString ProxyTexts::portOutOfRange()
{
    return QStringLiteral("The port in that URL is out of range.");
}

QString ProxyTexts::notThroughTheProxy()
{
    return QStringLiteral("This is Tessary's proxy. Point a client at it rather than opening it directly.");
}

QString ProxyTexts::notTunnellingToItself()
{
    return QStringLiteral("Tessary will not tunnel to itself.");
}

QString ProxyTexts::blocked(const QString& rule)
{
    return QStringLiteral("Blocked by a Tessary rule: ") + rule;
}

QString ProxyTexts::nameDoesNotResolve(const QString& host)
{
    return QStringLiteral("Tessary could not find ") + host
        + QStringLiteral(": the name does not resolve from this computer.");
}

QString ProxyTexts::unreachable(const QString& description)
{
    return QStringLiteral("Tessary could not reach the destination: ") + description;
}

QString ProxyTexts::unreachableDirectly(const QString& host)
{
    return QStringLiteral("Tessary could not reach ") + host
        + QStringLiteral(" directly. The name may not resolve from this computer.");
}

QString ProxyTexts::ownConnections()
{
    return QStringLiteral("Tessary will not proxy its own connections.");
}

QString ProxyTexts::replyNotHttp()
{
    return QStringLiteral("The reply was not HTTP Tessary could read.");
}

namespace {

QString waitedFor(std::chrono::milliseconds allowed)
{
    const qint64 ms = allowed.count();
    if (ms % 1000 != 0)
        return QStringLiteral("%1 milliseconds").arg(ms);
    return ms == 1000 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(ms / 1000);
}

} // namespace

QString ProxyTexts::originSilent(const QString& host, std::chrono::milliseconds allowed)
{
    return QStringLiteral("Tessary got no answer from ") + host + QStringLiteral(" within ") + waitedFor(allowed)
        + u'.';
}

QString ProxyTexts::originBusy(const QString& host, int open, std::chrono::milliseconds waited)
{
    return QStringLiteral("Tessary already holds %1 connections open to ").arg(open) + host
        + QStringLiteral(", and none ended within ") + waitedFor(waited) + u'.';
}

QString ProxyTexts::originStalled(const QString& host, std::chrono::milliseconds allowed)
{
    return host + QStringLiteral(" sent nothing more for ") + waitedFor(allowed)
        + QStringLiteral(", so Tessary closed the exchange.");
}

QString ProxyTexts::requestNotHttp()
{
    return QStringLiteral("The request was not HTTP Tessary could read.");
}

QString ProxyTexts::hostNotValid()
{
    return QStringLiteral("The request names a host that is not a valid name or address, so Tessary did not pass it on.");
}

QString ProxyTexts::requestEndUnclear()
{
    return QStringLiteral("Tessary could not tell for certain where the request ends, so it did not pass it on.");
}

QString ProxyTexts::replyEndUnclear()
{
    return QStringLiteral("Tessary could not tell for certain where the reply ends, so it did not pass it on.");
}

QString ProxyTexts::unaskedSwitch()
{
    return QStringLiteral("The destination switched to a protocol the request did not ask for, so Tessary did not "
                          "pass its reply on.");
}

QString ProxyTexts::requestHeadTooLarge()
{
    return QStringLiteral("The request's head is larger than the 256 KiB Tessary reads.");
}

QString ProxyTexts::listenerFailure(int error, quint16 port)
{
    if (error == EADDRINUSE)
        return QStringLiteral("Port %1 is already in use. Choose another.").arg(port);
    if (error == EPERM || error == EACCES)
        return QStringLiteral("Linux would not let Tessary listen on that port.");
    return Base::systemErrorText(error);
}

} // namespace Features::NetworkInspector
