#pragma once

#include "Features/Battery/BatteryCardFigures.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Bluetooth {
struct BluetoothDevice;
}

namespace Features::Battery {

// The Bluetooth card by value: one block per reporting accessory with a bar
// per level, red at 10 % and below, orange to 20 %, else the accent colour.
struct BluetoothCardModel {
    struct Level {
        QString label;
        double fill = 0; // the bar's share, 0...1
        QString text;
        BatteryCardFigures::ChargeColour colour = BatteryCardFigures::ChargeColour::accent;
        bool operator==(const Level&) const = default;
    };
    struct Accessory {
        QString id;
        QString name;
        QList<Level> levels;
        bool operator==(const Accessory&) const = default;
    };

    QList<Accessory> accessories;

    // Nothing when no accessory reports a level: the card is left out.
    static std::optional<BluetoothCardModel> of(const QList<Bluetooth::BluetoothDevice>& reporting);
    static BatteryCardFigures::ChargeColour levelColour(int percent);
};

} // namespace Features::Battery
