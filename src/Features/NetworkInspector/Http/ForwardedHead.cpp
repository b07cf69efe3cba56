#include "Features/NetworkInspector/Http/ForwardedHead.h"

#include "Features/NetworkInspector/Http/HopByHop.h"
#include "Features/NetworkInspector/Http/RequestDestination.h"

#include <QUtf8StringView>

namespace Features::NetworkInspector {

namespace {

const QByteArray upgradeLine("Connection: upgrade\r\n");

} // namespace

QByteArray ForwardedHead::of(QByteArrayView received, const HttpMessage::Head& head, const RequestDestination& where)
{
    // The head was read as UTF-8, or as Latin-1 where it was not: the texts
    // taken from it go back as they came.
    const bool isUtf8 = QUtf8StringView(received.data(), received.size()).isValidUtf8();
    const auto encoded = [isUtf8](const QString& text) { return isUtf8 ? text.toUtf8() : text.toLatin1(); };
    QByteArrayView method = HttpMessage::firstLine(received);
    while (method.startsWith(' '))
        method = method.sliced(1);
    method = method.first(std::max<qsizetype>(method.indexOf(' '), 0));
    const QByteArray line = method.toByteArray() + ' ' + encoded(where.originForm) + ' '
        + encoded(head.requestLine.version);

    QSet<QByteArray> dropped = HopByHop::fieldsIn(head.headers);
    dropped.insert("proxy-authorization");
    if (head.framing.lengthBeside)
        dropped.insert("content-length");
    QByteArray added;
    if (!where.hostField.isEmpty()) {
        dropped.insert("host");
        added += "Host: " + encoded(where.hostField) + "\r\n";
    }
    if (!HopByHop::offeredProtocols(head.headers).isEmpty()) {
        dropped.remove("upgrade");
        added += upgradeLine;
    }
    return HttpMessage::rebuilt(line, received, dropped, added);
}

} // namespace Features::NetworkInspector
