#include "Features/NetworkInspector/Http/RequestDestination.h"

#include "Features/NetworkInspector/Http/RequestTarget.h"

namespace Features::NetworkInspector {

namespace {

QString urlHost(const QString& host)
{
    return host.contains(u':') ? u'[' + host + u']' : host;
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
    where.hostPort = HttpMessage::splitHostPort(HttpMessage::header(u"Host", head.headers).value_or(QString()), 80);
    if (parsed && !parsed->host.isEmpty())
        where.hostPort.host = parsed->host;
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
        const QString emptyPath = head.requestLine.method == u"OPTIONS" ? QStringLiteral("*") : QStringLiteral("/");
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
