#include "Platform/Settings/SettingsValue.h"

#include <cmath>

namespace Platform {

namespace {

template <typename T, typename Cast>
std::optional<QList<T>> castEach(const SettingsValue::Array* elements, Cast cast)
{
    if (!elements)
        return std::nullopt;
    QList<T> result;
    result.reserve(elements->size());
    for (const SettingsValue& element : *elements) {
        std::optional<T> value = (element.*cast)();
        if (!value)
            return std::nullopt;
        result.append(std::move(*value));
    }
    return result;
}

template <typename T, typename Variant> std::optional<T> alternative(const Variant& value)
{
    if (const T* held = std::get_if<T>(&value))
        return *held;
    return std::nullopt;
}

} // namespace

SettingsValue::SettingsValue(const QStringList& texts)
    : m_value(Array(texts.cbegin(), texts.cend()))
{
}

std::optional<bool> SettingsValue::toBoolean() const
{
    return alternative<bool>(m_value);
}

std::optional<qint64> SettingsValue::toInteger() const
{
    if (const qint64* whole = std::get_if<qint64>(&m_value))
        return *whole;
    const double* real = std::get_if<double>(&m_value);
    // 2^63 itself is out of range; every double below it converts exactly.
    if (!real || *real != std::trunc(*real) || *real < -9223372036854775808.0 || *real >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(*real);
}

std::optional<double> SettingsValue::toReal() const
{
    if (const qint64* whole = std::get_if<qint64>(&m_value))
        return double(*whole);
    return alternative<double>(m_value);
}

std::optional<QString> SettingsValue::toString() const
{
    return alternative<QString>(m_value);
}

std::optional<QByteArray> SettingsValue::toData() const
{
    return alternative<QByteArray>(m_value);
}

std::optional<QDateTime> SettingsValue::toDate() const
{
    return alternative<QDateTime>(m_value);
}

std::optional<QStringList> SettingsValue::toStringList() const
{
    return castEach<QString>(array(), &SettingsValue::toString);
}

std::optional<QList<qint64>> SettingsValue::toIntegerList() const
{
    return castEach<qint64>(array(), &SettingsValue::toInteger);
}

} // namespace Platform
