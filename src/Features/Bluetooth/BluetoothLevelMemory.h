#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace Features::Bluetooth {

// The last levels known of accessories that were connected, kept by us
// because the system forgets an accessory's level when it disconnects: a
// private JSON file of address → {"Product", "BatteryPercent", ...}.
class BluetoothLevelMemory {
public:
    // Nothing when the file is missing or damaged (a damaged one is set
    // aside, never written over); levels come back as whole
    // numbers, names as text, anything else is dropped.
    static QMap<QString, QVariantMap> load(const QString& path);
    static QMap<QString, QVariantMap> decode(const QByteArray& bytes);
    // Keeps the levels of the connected accessories that have an address,
    // beside those remembered before. Writes only when something changed.
    static void remember(const QString& path, const QList<QVariantMap>& connected);
};

} // namespace Features::Bluetooth
