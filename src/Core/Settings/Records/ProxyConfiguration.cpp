#include "Core/Settings/Records/ProxyConfiguration.h"

#include "Core/Settings/JsonRecords.h"

#include <limits>

namespace Core {

namespace {
const QString portKey = QStringLiteral("port");
const QString exchangesKey = QStringLiteral("maximumExchanges");
const QString bodyBytesKey = QStringLiteral("maximumBodyBytes");
constexpr qint64 smallest = std::numeric_limits<qint64>::min();
constexpr qint64 largest = std::numeric_limits<qint64>::max();
} // namespace

QJsonObject ProxyConfiguration::toJson() const
{
    return QJsonObject{{portKey, int(port)}, {exchangesKey, maximumExchanges}, {bodyBytesKey, maximumBodyBytes}};
}

std::optional<ProxyConfiguration> ProxyConfiguration::fromJson(const QJsonObject& object)
{
    const auto port = JsonRecords::wholeNumber(object.value(portKey), 0, 65535);
    const auto exchanges = JsonRecords::wholeNumber(object.value(exchangesKey), smallest, largest);
    const auto bodyBytes = JsonRecords::wholeNumber(object.value(bodyBytesKey), smallest, largest);
    if (!port || !exchanges || !bodyBytes)
        return std::nullopt;
    return ProxyConfiguration{uint16_t(*port), *exchanges, *bodyBytes};
}

} // namespace Core
