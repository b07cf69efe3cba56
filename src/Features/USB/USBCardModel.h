#pragma once

#include "Features/USB/USBDevice.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::USB {

// What the System page's USB card shows of the device list, by value.
class USBCardModel {
public:
    struct Row {
        quint64 id = 0;
        QString name;
        std::optional<QString> vendor;
        QString speed;                // the speed class, or "—"
        std::optional<QString> power; // "500 mA from the bus"
        bool operator==(const Row&) const = default;
    };

    // The device count, only when there is at least one.
    static std::optional<QString> badge(const std::optional<QList<USBDevice>>& devices);
    // The one line shown in place of rows: "—" before a read, the
    // explanation when a read found nothing; nothing when there are rows.
    static std::optional<QString> caption(const std::optional<QList<USBDevice>>& devices);
    static Row row(const USBDevice& device);
};

} // namespace Features::USB
