#include "Core/Payload/PayloadFile.h"

namespace Core {

QJsonObject PayloadFile::toJson() const
{
    return QJsonObject{{QStringLiteral("path"), path}};
}

std::optional<PayloadFile> PayloadFile::fromJson(const QJsonValue& value)
{
    const QJsonValue path = value.toObject().value(QStringLiteral("path"));
    if (!value.isObject() || !path.isString())
        return std::nullopt;
    return PayloadFile{path.toString()};
}

} // namespace Core
