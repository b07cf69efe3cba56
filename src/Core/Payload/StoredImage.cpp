#include "Core/Payload/StoredImage.h"

#include "Base/Text/JsonNumber.h"

#include <limits>

namespace Core {

namespace {

std::optional<qint64> integer(const QJsonObject& object, const QString& key)
{
    return Base::JsonNumber::whole(object.value(key), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

} // namespace

QJsonObject StoredImage::toJson() const
{
    return QJsonObject{
        {QStringLiteral("fileName"), fileName},
        {QStringLiteral("byteCount"), byteCount},
        {QStringLiteral("pixelWidth"), pixelWidth},
        {QStringLiteral("pixelHeight"), pixelHeight},
        {QStringLiteral("digest"), digest},
    };
}

std::optional<StoredImage> StoredImage::fromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue fileName = object.value(QStringLiteral("fileName"));
    const QJsonValue digest = object.value(QStringLiteral("digest"));
    const auto byteCount = integer(object, QStringLiteral("byteCount"));
    const auto pixelWidth = integer(object, QStringLiteral("pixelWidth"));
    const auto pixelHeight = integer(object, QStringLiteral("pixelHeight"));
    if (!value.isObject() || !fileName.isString() || !digest.isString() || !byteCount || !pixelWidth || !pixelHeight)
        return std::nullopt;
    return StoredImage{fileName.toString(), *byteCount, *pixelWidth, *pixelHeight, digest.toString()};
}

} // namespace Core
