#include "FuzzTarget.h"

#include "Features/NetworkInspector/Http/ForwardedHead.h"
#include "Features/NetworkInspector/Http/HopByHop.h"
#include "Features/NetworkInspector/Http/HttpMessage.h"
#include "Features/NetworkInspector/Http/RequestDestination.h"
#include "Features/NetworkInspector/Http/RequestTarget.h"

#include <QSet>
#include <QUtf8StringView>

using namespace Features::NetworkInspector;
using Kind = HttpMessage::Framing::Kind;

namespace {

// Field names are ASCII: lower case is ASCII's.
QList<QByteArray> connectionOptions(const HttpMessage::Headers& headers)
{
    QList<QByteArray> options;
    for (const QString& option : HttpMessage::header(u"Connection", headers).value_or(QString()).split(u','))
        options.append(option.trimmed().toLatin1().toLower());
    return options;
}

// The values of a whole head's Host field lines, as they were sent.
QList<QByteArray> hostFieldLines(QByteArrayView head)
{
    QList<QByteArray> values;
    for (QByteArray line : head.toByteArray().split('\n').mid(1)) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).toLower() == "host")
            values.append(line.sliced(colon + 1).trimmed());
    }
    return values;
}

} // namespace

// A request's head from any local client, as the origin gets it: in origin
// form, with one Host field naming where the proxy routed it, none of the
// client's hop-by-hop fields nor its Proxy-Authorization (but an offer to
// switch, with "Connection: upgrade"), and the body framed as the proxy
// framed it, so that the origin reads the one request the proxy checked.
TESSARY_FUZZ_TARGET(ForwardedRequest)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const std::optional<HttpMessage::Head> head = HttpMessage::parseRequest(bytes);
    if (!head || head->requestLine.method == u"CONNECT")
        return 0;
    const Kind kind = head->framing.kind;
    if (kind == Kind::faultyHead || kind == Kind::faultyLength || kind == Kind::codedToTheClose)
        return 0;
    const RequestDestination where = RequestDestination::of(*head);
    if (where.problem != RequestDestination::Problem::none)
        return 0;
    const QByteArray forwarded = ForwardedHead::of(QByteArrayView(bytes).first(head->bodyOffset), *head, where);
    const std::optional<HttpMessage::Head> sent = HttpMessage::parseRequest(forwarded);
    if (!sent || sent->bodyOffset != forwarded.size())
        __builtin_trap();

    // Origin form.
    const QString& target = sent->requestLine.target;
    if (RequestTarget::isAbsolute(target) || (RequestTarget::isAbsolute(head->requestLine.target) && target != u"*"
                                                && !target.startsWith(u'/')))
        __builtin_trap();

    // One host, the one routed to: the target's authority, or the client's
    // own Host field as it came.
    const QList<QByteArray> names = HttpMessage::fieldNames(forwarded);
    const QList<QByteArray> hosts = hostFieldLines(forwarded);
    if (names.count("host") != 1 || hosts.size() != 1)
        __builtin_trap();
    if (where.hostField.isEmpty()) {
        const QList<QByteArray> received = hostFieldLines(QByteArrayView(bytes).first(head->bodyOffset));
        if (received != hosts || HttpMessage::splitHostPort(*HttpMessage::header(u"Host", head->headers), 80) != where.hostPort)
            __builtin_trap();
    } else if (HttpMessage::splitHostPort(HttpMessage::header(u"Host", sent->headers).value_or(QString()), 80) != where.hostPort
               && QUtf8StringView(bytes.constData(), head->bodyOffset).isValidUtf8()) {
        __builtin_trap();
    }

    // No field of the client's hop, nor for the proxy.
    const bool offers = !HopByHop::offeredProtocols(head->headers).isEmpty();
    QSet<QByteArray> hop{"proxy-connection", "keep-alive", "te", "proxy-authorization"};
    if (!offers)
        hop.unite({"connection", "upgrade"});
    for (const QByteArray& name : connectionOptions(head->headers)) {
        if (name != "content-length" && name != "transfer-encoding" && name != "host" && !(offers && name == "upgrade"))
            hop.insert(name);
    }
    for (const QByteArray& name : names) {
        if (hop.contains(name))
            __builtin_trap();
    }
    if (offers && connectionOptions(sent->headers) != QList<QByteArray>{"upgrade"})
        __builtin_trap();

    // Framed as the proxy framed it, with no length beside a coding.
    const HttpMessage::Framing framing = HttpMessage::framing(forwarded);
    if (framing.kind != kind || framing.length != head->framing.length || framing.lengthBeside)
        __builtin_trap();
    return 0;
}
