#pragma once

#include "Features/Bluetooth/BluetoothDevice.h"

#include <QList>
#include <QMap>
#include <QVariantMap>

#include <optional>

namespace Platform {
class BluetoothAccessories;
}

namespace Features::Bluetooth {

// Reads the levels of the connected accessories and merges them with the
// last levels known of the others. Keeps no state: any thread may call it.
class BluetoothBatteryReader {
public:
    struct Levels {
        std::optional<int> percent;
        std::optional<int> left;
        std::optional<int> right;
        std::optional<int> enclosure;
        std::optional<QString> name;
        bool operator==(const Levels&) const = default;
    };

    // The connected accessories from `accessories`, the remembered ones from
    // the file at `memoryPath`.
    static QList<BluetoothDevice> read(const Platform::BluetoothAccessories& accessories, const QString& memoryPath);
    static QList<BluetoothDevice> merged(const QList<QVariantMap>& connected, const QMap<QString, QVariantMap>& remembered);

    // Nothing when the properties hold no level in 1...100.
    static std::optional<Levels> levels(const QVariantMap& properties);
    // By normalised address, else by name; entries with neither are left out.
    static QMap<QString, Levels> registryLevels(const QList<QVariantMap>& connected);
    // By normalised address; one without a name is named by its address.
    static QMap<QString, Levels> cacheLevels(const QMap<QString, QVariantMap>& remembered);
    // aa:bb:cc:dd:ee:ff and aa-bb-cc-dd-ee-ff both become AA-BB-CC-DD-EE-FF.
    static QString normalisedAddress(const QString& address);
};

} // namespace Features::Bluetooth
