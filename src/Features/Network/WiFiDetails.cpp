#include "Features/Network/WiFiDetails.h"

#include "Platform/Network/Connections/WifiReading.h"

namespace Features::Network {

std::optional<WiFiDetails> WiFiDetails::from(const Platform::WifiReading& reading)
{
    if (!reading.poweredOn || reading.rssi == 0)
        return std::nullopt;
    WiFiDetails details;
    // Network names are bytes; invalid UTF-8 is shown with replacement characters.
    if (reading.name)
        details.name = QString::fromUtf8(*reading.name);
    details.rssi = reading.rssi;
    details.noise = reading.noise;
    if (reading.channel) {
        details.channel = reading.channel->number;
        details.band = bandText(reading.channel->band);
        details.channelWidth = widthText(reading.channel->width);
    }
    details.transmitRateMbps = reading.transmitRateMbps;
    details.security = securityText(reading.security);
    return details;
}

std::optional<QString> WiFiDetails::securityText(int security)
{
    switch (security) {
    case 0: return QStringLiteral("Open");
    case 1:
    case 6: return QStringLiteral("WEP");
    case 2:
    case 3: return QStringLiteral("WPA");
    case 4: return QStringLiteral("WPA2");
    case 7:
    case 9:
    case 12: return QStringLiteral("Enterprise");
    case 11:
    case 13: return QStringLiteral("WPA3");
    default: return std::nullopt;
    }
}

QString WiFiDetails::bandText(int band)
{
    switch (band) {
    case 1: return QStringLiteral("2.4 GHz");
    case 2: return QStringLiteral("5 GHz");
    case 3: return QStringLiteral("6 GHz");
    default: return QStringLiteral("Unknown");
    }
}

QString WiFiDetails::widthText(int width)
{
    switch (width) {
    case 1: return QStringLiteral("20 MHz");
    case 2: return QStringLiteral("40 MHz");
    case 3: return QStringLiteral("80 MHz");
    case 4: return QStringLiteral("160 MHz");
    default: return QStringLiteral("Unknown");
    }
}

} // namespace Features::Network
