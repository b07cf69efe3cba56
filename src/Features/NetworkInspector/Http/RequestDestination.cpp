#include "Features/NetworkInspector/Http/RequestDestination.h"

#include "Features/NetworkInspector/Http/RequestTarget.h"

#include <algorithm>

namespace Features::NetworkInspector {

namespace {

QString urlHost(const QString& host)
{
    return host.contains(u':') ? u'[' + host + u']' : host;
}

// A Host field that names one host, and a port only as digits: anything
// after a bracketed address, or a second field merged into it, is not
// looked past.
bool isOneHostField(QStringView value)
{
    QStringView port;
    if (value.startsWith(u'[')) {
        const qsizetype close = value.indexOf(u']');
        if (close < 0)
            return false;
        port = value.sliced(close + 1);
    } else if (const qsizetype colon = value.indexOf(u':'); colon >= 0 && value.indexOf(u':', colon + 1) < 0) {
        port = value.sliced(colon);
    }
    if (port.isEmpty())
        return true;
    if (port.size() < 2 || port.size() > 6 || port.front() != u':')
        return false;
    return std::all_of(port.begin() + 1, port.end(), [](QChar digit) { return digit >= u'0' && digit <= u'9'; })
        && port.sliced(1).toInt() <= 65535;
}

RequestDestination ofTunnel(const HttpMessage::Head& head)
{
    RequestDestination where;
    where.hostPort = HttpMessage::splitHostPort(head.requestLine.target, 443);
    if (!RequestTarget::isHost(where.hostPort.host))
        where.problem = RequestDestination::Problem::notAHost;
    where.url = QStringLiteral("https://") + urlHost(where.hostPort.host) + u':' + QString::number(where.hostPort.port);
    return where;
}

} // namespace

RequestDestination RequestDestination::of(const HttpMessage::Head& head)
{
    if (head.requestLine.method == u"CONNECT")
        return ofTunnel(head);
    RequestDestination where;
    const QString& target = head.requestLine.target;
    const std::optional<RequestTarget> parsed = RequestTarget::parse(target);
    // An absolute target whose authority cannot be read would go on as it
    // came, to wherever the Host field says.
    if (!parsed && RequestTarget::isAbsolute(target)) {
        where.problem = Problem::notAHost;
        return where;
    }
    const QString hostField = HttpMessage::header(u"Host", head.headers).value_or(QString());
    where.hostPort = HttpMessage::splitHostPort(hostField, 80);
    if (parsed && !parsed->host.isEmpty()) {
        where.hostPort.host = parsed->host;
    } else if (!isOneHostField(hostField)) {
        // Routed by it, the field goes on as it came: it must name one host.
        where.problem = Problem::notAHost;
        return where;
    }
    if (parsed && parsed->port) {
        if (*parsed->port > 65535) {
            where.problem = Problem::portOutOfRange;
            return where;
        }
        where.hostPort.port = quint16(*parsed->port);
    } else if (parsed && !parsed->host.isEmpty()) {
        // The target's authority rules: a Host field's port is not its port.
        where.hostPort.port = 80;
    }
    if (where.hostPort.host.isEmpty()) {
        where.problem = Problem::noHost;
        return where;
    }
    if (!RequestTarget::isHost(where.hostPort.host)) {
        where.problem = Problem::notAHost;
        return where;
    }
    where.path = parsed && !parsed->path.isEmpty() ? parsed->path + (parsed->query ? u'?' + *parsed->query : QString())
                                                   : target;
    const bool absolute = parsed && RequestTarget::isAbsolute(target);
    if (absolute) {
        // "*" is the whole of a server-wide OPTIONS's target (RFC 9112 §3.2.4).
        const bool serverWide = head.requestLine.method == u"OPTIONS" && !parsed->query;
        const QString emptyPath = serverWide ? QStringLiteral("*") : QStringLiteral("/");
        where.originForm = (parsed->path.isEmpty() ? emptyPath : parsed->path)
            + (parsed->query ? u'?' + *parsed->query : QString());
        where.hostField = urlHost(where.hostPort.host)
            + (where.hostPort.port != 80 ? u':' + QString::number(where.hostPort.port) : QString());
    } else {
        where.originForm = target;
    }
    // The target itself where it names the host; else as the client would
    // reach it, a port other than 80 in it.
    where.url = parsed && !parsed->host.isEmpty() && target.startsWith(QLatin1String("http"))
        ? target
        : QStringLiteral("http://") + urlHost(where.hostPort.host)
            + (where.hostPort.port != 80 ? u':' + QString::number(where.hostPort.port) : QString()) + where.path;
    return where;
}

} // namespace Features::NetworkInspector
