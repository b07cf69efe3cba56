#include "Core/Storage/DiskActivityEvent.h"

#include "Base/Text/JsonNumber.h"
#include "Base/Text/ReferenceDate.h"

#include <QJsonValue>

#include <limits>

namespace Core {

QString DiskActivityEvent::kindText(Kind kind)
{
    switch (kind) {
    case Kind::cleanup:
        return QStringLiteral("cleanup");
    case Kind::uninstall:
        return QStringLiteral("uninstall");
    case Kind::compress:
        return QStringLiteral("compress");
    case Kind::scan:
        return QStringLiteral("scan");
    }
    return {};
}

std::optional<DiskActivityEvent::Kind> DiskActivityEvent::kindFromText(const QString& text)
{
    for (Kind kind : {Kind::cleanup, Kind::uninstall, Kind::compress, Kind::scan}) {
        if (kindText(kind) == text)
            return kind;
    }
    return std::nullopt;
}

QJsonObject DiskActivityEvent::toJson() const
{
    QJsonObject object{{QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("date"), Base::ReferenceDate::secondsSince(date)}, {QStringLiteral("kind"), kindText(kind)},
        {QStringLiteral("bytes"), QJsonValue(bytes)}, {QStringLiteral("count"), QJsonValue(count)},
        {QStringLiteral("summary"), summary}};
    if (duration)
        object.insert(QStringLiteral("duration"), *duration);
    return object;
}

Base::Result<DiskActivityEvent> DiskActivityEvent::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return Base::failure(QStringLiteral("An event is not an object."));
    const QJsonObject object = value.toObject();
    const QUuid id = QUuid::fromString(object.value(QStringLiteral("id")).toString());
    const QJsonValue dateValue = object.value(QStringLiteral("date"));
    const auto date = dateValue.isDouble() ? Base::ReferenceDate::fromSeconds(dateValue.toDouble()) : std::nullopt;
    const auto kind = kindFromText(object.value(QStringLiteral("kind")).toString());
    constexpr auto low = std::numeric_limits<qint64>::min();
    constexpr auto high = std::numeric_limits<qint64>::max();
    const auto bytes = Base::JsonNumber::whole(object.value(QStringLiteral("bytes")), low, high);
    const auto count = Base::JsonNumber::whole(object.value(QStringLiteral("count")), low, high);
    const QJsonValue summary = object.value(QStringLiteral("summary"));
    if (id.isNull() || !date || !kind || !bytes || !count || !summary.isString())
        return Base::failure(QStringLiteral("An event lacks a member or has one of the wrong type."));
    DiskActivityEvent event{id, *date, *kind, *bytes, *count, summary.toString(), std::nullopt};
    const QJsonValue duration = object.value(QStringLiteral("duration"));
    if (!duration.isUndefined() && !duration.isNull()) {
        if (!duration.isDouble())
            return Base::failure(QStringLiteral("An event's duration is not a number."));
        event.duration = duration.toDouble();
    }
    return event;
}

} // namespace Core
