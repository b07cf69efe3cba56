#include "Platform/Settings/UserDefaults.h"

namespace Platform {

bool UserDefaults::boolean(const QString& key) const
{
    const auto stored = object(key);
    return stored ? stored->toBoolean().value_or(false) : false;
}

qint64 UserDefaults::integer(const QString& key) const
{
    const auto stored = object(key);
    return stored ? stored->toInteger().value_or(0) : 0;
}

double UserDefaults::real(const QString& key) const
{
    const auto stored = object(key);
    return stored ? stored->toReal().value_or(0.0) : 0.0;
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const auto stored = object(key);
    return stored ? stored->toString() : std::nullopt;
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const
{
    const auto stored = object(key);
    return stored ? stored->toData() : std::nullopt;
}

} // namespace Platform
