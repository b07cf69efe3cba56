#pragma once

#include <QString>

#include <optional>

namespace Platform {
struct WifiReading;
}

namespace Features::Network {

// The Wi-Fi link as the details show it.
struct WiFiDetails {
    std::optional<QString> name;
    int rssi = 0;
    int noise = 0;
    std::optional<int> channel;
    std::optional<QString> band;
    std::optional<QString> channelWidth;
    double transmitRateMbps = 0;
    std::optional<QString> security;

    bool operator==(const WiFiDetails&) const = default;

    // None while Wi-Fi is off or not joined to a network (RSSI 0).
    static std::optional<WiFiDetails> from(const Platform::WifiReading& reading);
    // The short name of a security value; none for the values that have none.
    static std::optional<QString> securityText(int security);
    static QString bandText(int band);
    static QString widthText(int width);
};

} // namespace Features::Network
