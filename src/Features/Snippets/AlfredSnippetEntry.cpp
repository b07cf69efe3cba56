#include "Features/Snippets/AlfredSnippetEntry.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Features::Snippets {

std::optional<AlfredSnippetEntry> AlfredSnippetEntry::parse(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue record = document.object().value(QLatin1String("alfredsnippet"));
    if (!record.isObject())
        return std::nullopt;
    const QJsonObject fields = record.toObject();
    const QJsonValue snippet = fields.value(QLatin1String("snippet"));
    if (!snippet.isString())
        return std::nullopt;
    const QJsonValue dontAutoExpand = fields.value(QLatin1String("dontautoexpand"));
    return AlfredSnippetEntry{
        fields.value(QLatin1String("name")).toString(),
        fields.value(QLatin1String("keyword")).toString(),
        snippet.toString(),
        !(dontAutoExpand.isBool() && dontAutoExpand.toBool()),
    };
}

} // namespace Features::Snippets
