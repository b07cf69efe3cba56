#pragma once

#include <QByteArray>

#include <optional>

namespace Platform {

// The Wi-Fi link as the system reports it, before the details name it.
struct WifiReading {
    struct Channel {
        int number = 0;
        int band = 0;  // 1: 2.4 GHz, 2: 5 GHz, 3: 6 GHz, else unknown
        int width = 0; // 1: 20 MHz, 2: 40, 3: 80, 4: 160, else unknown
        bool operator==(const Channel&) const = default;
    };

    bool poweredOn = false;
    int rssi = 0; // dBm; 0 when not associated
    int noise = 0;
    std::optional<Channel> channel;
    double transmitRateMbps = 0;
    // 0 open, 1 WEP, 2 WPA, 4 WPA2, 7 WPA Enterprise, 9 WPA2 Enterprise,
    // 11 WPA3, 12 WPA3 Enterprise, 13 WPA3 transition; -1 unknown.
    int security = -1;
    // Raw bytes: a network name need not be UTF-8.
    std::optional<QByteArray> name;

    bool operator==(const WifiReading&) const = default;
};

} // namespace Platform
