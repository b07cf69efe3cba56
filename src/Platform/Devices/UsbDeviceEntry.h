#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace Platform {

// One USB device as sysfs describes it: its attribute files by name
// ("idVendor", "product", "speed", "removable", ...), trimmed text.
struct UsbDeviceEntry {
    quint64 id = 0; // stable while the device stays plugged in
    QHash<QString, QString> attributes;

    std::optional<QString> text(const QString& attribute) const
    {
        const auto found = attributes.constFind(attribute);
        return found == attributes.constEnd() ? std::nullopt : std::optional(*found);
    }

    bool operator==(const UsbDeviceEntry&) const = default;
};

} // namespace Platform
