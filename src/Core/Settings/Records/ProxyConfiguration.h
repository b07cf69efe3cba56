#pragma once

#include <QJsonObject>

#include <cstdint>
#include <optional>

namespace Core {

// The local proxy's listening port and its two capture limits. Nothing
// clamps them here; their users apply the floors.
struct ProxyConfiguration {
    uint16_t port = 8888;
    qint64 maximumExchanges = 500;
    qint64 maximumBodyBytes = 131072;

    bool operator==(const ProxyConfiguration&) const = default;

    QJsonObject toJson() const;
    // Nothing unless all three members are whole numbers and the port fits.
    static std::optional<ProxyConfiguration> fromJson(const QJsonObject& object);
};

} // namespace Core
