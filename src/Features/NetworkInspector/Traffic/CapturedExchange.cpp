#include "Features/NetworkInspector/Traffic/CapturedExchange.h"

#include "Base/Text/SpacesAndTabs.h"

#include <QUrl>
#include <QUrlQuery>

namespace Features::NetworkInspector {

namespace {

// "name=value" split at its first "=", both trimmed; none unless both are
// there. A value may itself hold "=".
std::optional<std::pair<QString, QString>> cookiePair(const QString& piece)
{
    const qsizetype equals = piece.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    QString name = Base::trimmedOfSpacesAndTabs(piece.first(equals));
    QString value = Base::trimmedOfSpacesAndTabs(piece.sliced(equals + 1));
    if (name.isEmpty() || value.isEmpty())
        return std::nullopt;
    return std::pair{std::move(name), std::move(value)};
}

} // namespace

std::optional<QString> CapturedExchange::contentType() const
{
    return HttpMessage::header(u"Content-Type", responseHeaders);
}

QString CapturedExchange::endpoint() const
{
    if (outcome.kind == Outcome::Kind::tunnelled)
        return host;
    QString resource = path.isEmpty() ? QStringLiteral("/") : path;
    const qsizetype query = resource.indexOf(u'?');
    if (query >= 0)
        resource.truncate(query);
    return method + u' ' + host + resource;
}

CapturedExchange::Pairs CapturedExchange::queryItems() const
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || !parsed.hasQuery())
        return {};
    Pairs items;
    for (const auto& [name, value] : QUrlQuery(parsed).queryItems(QUrl::FullyDecoded))
        items.append({name, value});
    return items;
}

CapturedExchange::Pairs CapturedExchange::cookies(bool inResponse) const
{
    const std::optional<QString> header =
        inResponse ? HttpMessage::header(u"Set-Cookie", responseHeaders) : HttpMessage::header(u"Cookie", requestHeaders);
    if (!header)
        return {};
    QStringList pieces;
    if (inResponse) {
        for (const QString& line : header->split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(u';', Qt::SkipEmptyParts);
            if (!parts.isEmpty())
                pieces.append(parts.first());
        }
    } else {
        pieces = header->split(u';', Qt::SkipEmptyParts);
    }
    Pairs cookies;
    for (const QString& piece : pieces) {
        if (const auto pair = cookiePair(piece))
            cookies.append(*pair);
    }
    return cookies;
}

} // namespace Features::NetworkInspector
