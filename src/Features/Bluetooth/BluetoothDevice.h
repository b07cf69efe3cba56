#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Bluetooth {

// An accessory's battery levels, 1...100 each: one level, or those of the
// left and right earbud and their case.
struct BluetoothDevice {
    struct Level {
        QString label;
        int percent = 0;
        bool operator==(const Level&) const = default;
    };

    QString id; // the normalised address, or the name of one without an address
    QString name;
    bool isConnected = false; // else the levels are the last ones known
    std::optional<int> percent;
    std::optional<int> leftPercent;
    std::optional<int> rightPercent;
    std::optional<int> casePercent;

    // Left, Right, Case as present; only without any of them, Battery.
    QList<Level> levels() const;

    bool operator==(const BluetoothDevice&) const = default;
};

} // namespace Features::Bluetooth
