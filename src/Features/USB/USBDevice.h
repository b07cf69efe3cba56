#pragma once

#include <QString>

#include <optional>

namespace Features::USB {

// A device plugged into a USB port, hubs and built-in devices left out.
struct USBDevice {
    quint64 id = 0;
    QString name;
    std::optional<QString> vendor;
    std::optional<int> vendorID;
    std::optional<int> productID;
    std::optional<qint64> linkSpeed;      // bits per second
    std::optional<int> powerAllocation;   // milliamperes from the bus, above 0

    // "High speed, 480 Mb/s" and the like.
    static QString speedName(qint64 bitsPerSecond);

    bool operator==(const USBDevice&) const = default;
};

} // namespace Features::USB
