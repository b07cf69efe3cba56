#include "Features/NetworkInspector/Replay/CurlExporter.h"

#include <QStringDecoder>
#include <QStringList>

namespace Features::NetworkInspector {

namespace {

bool curlExporterNamed(QStringView name, std::initializer_list<QStringView> names)
{
    for (QStringView member : names) {
        if (name.compare(member, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool CurlExporter::isSkipped(QStringView name)
{
    return curlExporterNamed(name, {u"host", u"content-length", u"connection", u"proxy-connection",
                                    u"accept-encoding", u"transfer-encoding"});
}

bool CurlExporter::isSensitive(QStringView name)
{
    return curlExporterNamed(name, {u"authorization", u"cookie", u"proxy-authorization", u"x-api-key", u"api-key"});
}

QString CurlExporter::quoted(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    for (QChar c : text) {
        if (c == u'\'')
            out += QStringLiteral("'\\''");
        else
            out += c;
    }
    out += u'\'';
    return out;
}

QString CurlExporter::command(const CapturedExchange& exchange)
{
    QStringList lines;
    // A URL starting with "-" would be read as an option.
    lines.append(exchange.url.startsWith(u'-') ? QStringLiteral("curl --url ") + quoted(exchange.url)
                                               : QStringLiteral("curl ") + quoted(exchange.url));
    const QString method = exchange.method.toUpper();
    // Quoted like every captured field: a method is whatever the client sent.
    if (method != u"GET")
        lines.append(QStringLiteral("  -X ") + quoted(method));
    // The map's order is plain character-code order, capitals first.
    for (auto it = exchange.requestHeaders.cbegin(); it != exchange.requestHeaders.cend(); ++it) {
        if (!isSkipped(it.key()))
            lines.append(QStringLiteral("  -H ") + quoted(it.key() + QStringLiteral(": ") + it.value()));
    }
    const CapturedBody& body = exchange.requestBody;
    QString text;
    if (isTextKind(body.kind)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(body.data);
        if (utf8.hasError())
            text.clear();
    }
    if (!text.isEmpty())
        lines.append(QStringLiteral("  --data-raw ") + quoted(text));
    else if (body.totalBytes > 0)
        lines.append(QStringLiteral("  # body omitted: ") + QString::number(body.totalBytes) + QStringLiteral(" bytes of ")
                     + bodyKindTitle(body.kind).toLower());
    return lines.join(QStringLiteral(" \\\n"));
}

bool CurlExporter::containsCredentials(const CapturedExchange& exchange)
{
    for (auto it = exchange.requestHeaders.cbegin(); it != exchange.requestHeaders.cend(); ++it) {
        if (isSensitive(it.key()))
            return true;
    }
    return false;
}

} // namespace Features::NetworkInspector
