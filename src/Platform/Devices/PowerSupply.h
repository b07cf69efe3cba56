#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace Platform {

// One power supply as the kernel describes it (a battery, the mains adapter,
// a USB charger, an accessory's battery): its attributes by lower-case name
// ("type", "status", "capacity", "energy_now", ...), as text.
struct PowerSupply {
    QString name;
    QHash<QString, QString> attributes;

    // Reads a supply's "uevent" file: POWER_SUPPLY_<NAME>=<value> lines.
    // Lines of any other form are skipped.
    static PowerSupply fromUevent(const QString& name, const QByteArray& uevent);

    std::optional<QString> text(const QString& attribute) const;
    // A whole decimal number that fits in 64 bits, or nothing.
    std::optional<qint64> integer(const QString& attribute) const;

    bool operator==(const PowerSupply&) const = default;
};

} // namespace Platform
