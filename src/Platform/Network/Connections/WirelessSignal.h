#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Platform {

// A line of /proc/net/wireless: an interface's signal level and noise in dBm.
struct WirelessSignal {
    int levelDbm = 0;
    std::optional<int> noiseDbm;

    // None when the interface has no line or its figures do not parse.
    static std::optional<WirelessSignal> parse(const QByteArray& procNetWireless, const QString& interfaceName);
};

} // namespace Platform
