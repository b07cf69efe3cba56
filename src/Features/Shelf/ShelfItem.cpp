#include "Features/Shelf/ShelfItem.h"

#include "Base/Text/ReferenceDate.h"

#include <QFileInfo>
#include <QJsonValue>
#include <QRegularExpression>

namespace Features::Shelf {

namespace {

bool shelfItemIsTitleBlank(QChar character)
{
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

QString shelfItemTrimmedOfBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && shelfItemIsTitleBlank(text.at(start)))
        ++start;
    while (end > start && shelfItemIsTitleBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// The host as written: the parsed one is lower-cased, and a leading "WWW."
// must stay.
QString shelfItemHostAsWritten(const QString& address)
{
    const qsizetype schemeEnd = address.indexOf(QStringLiteral("://"));
    if (schemeEnd < 0)
        return {};
    QString authority = address.mid(schemeEnd + 3);
    const qsizetype authorityEnd = authority.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (authorityEnd >= 0)
        authority.truncate(authorityEnd);
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0)
        authority.remove(0, at + 1);
    if (authority.startsWith(u'['))
        return authority.left(authority.indexOf(u']') + 1);
    const qsizetype colon = authority.indexOf(u':');
    return colon >= 0 ? authority.left(colon) : authority;
}

} // namespace

ShelfItem::Kind ShelfItem::kind() const
{
    switch (payload.kind()) {
    case Core::Payload::Kind::files:
        return Kind::file;
    case Core::Payload::Kind::image:
        return Kind::image;
    case Core::Payload::Kind::text:
        break;
    }
    return payload.link() ? Kind::link : Kind::text;
}

QString ShelfItem::title() const
{
    if (const Core::StoredImage* image = payload.imageValue())
        return QStringLiteral("Image %1 \u00D7 %2").arg(image->pixelWidth).arg(image->pixelHeight);
    if (const QList<Core::PayloadFile>* files = payload.filesValue()) {
        if (files->isEmpty())
            return QStringLiteral("File");
        return QFileInfo(files->first().path).fileName();
    }
    const QString& text = *payload.textValue();
    if (const std::optional<QUrl> link = payload.link()) {
        const QString host = shelfItemHostAsWritten(text.trimmed());
        if (host.isEmpty())
            return link->toString(QUrl::FullyEncoded);
        return host.startsWith(QStringLiteral("www.")) ? host.mid(4) : host;
    }
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|[\n\v\f\r\u0085\u2028\u2029]"));
    const QStringList pieces = text.split(lineBreaks, Qt::SkipEmptyParts);
    return shelfItemTrimmedOfBlanks(pieces.isEmpty() ? text : pieces.first());
}

bool ShelfItem::exists() const
{
    const std::optional<QString> path = firstPath();
    return !path || QFileInfo::exists(*path);
}

std::optional<QString> ShelfItem::firstPath() const
{
    const QList<Core::PayloadFile>* files = payload.filesValue();
    if (!files || files->isEmpty())
        return std::nullopt;
    return files->first().path;
}

QJsonObject ShelfItem::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper());
    object.insert(QStringLiteral("payload"), payload.toJson());
    object.insert(QStringLiteral("addedAt"), Base::ReferenceDate::secondsSince(addedAt));
    return object;
}

std::optional<ShelfItem> ShelfItem::fromJson(const QJsonObject& object)
{
    const QJsonValue idValue = object.value(QStringLiteral("id"));
    const QJsonValue addedValue = object.value(QStringLiteral("addedAt"));
    if (!idValue.isString() || idValue.toString().size() != 36 || !addedValue.isDouble())
        return std::nullopt;
    const QUuid id = QUuid::fromString(idValue.toString());
    if (id.isNull() && idValue.toString() != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    std::optional<Core::Payload> payload = Core::Payload::fromJson(object.value(QStringLiteral("payload")));
    const std::optional<QDateTime> addedAt = Base::ReferenceDate::fromSeconds(addedValue.toDouble());
    if (!payload || !addedAt)
        return std::nullopt;
    return ShelfItem{id, std::move(*payload), *addedAt};
}

} // namespace Features::Shelf
