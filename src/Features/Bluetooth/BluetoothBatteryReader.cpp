#include "Features/Bluetooth/BluetoothBatteryReader.h"

#include "Features/Bluetooth/BluetoothLevelMemory.h"
#include "Platform/Devices/BluetoothAccessories.h"

#include <QCollator>

#include <algorithm>

namespace Features::Bluetooth {

namespace {

std::optional<int> acceptedLevel(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar: {
        bool ok = false;
        const qlonglong level = value.toLongLong(&ok);
        if (ok && level >= 1 && level <= 100)
            return int(level);
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<QString> textProperty(const QVariantMap& properties, const QString& key)
{
    const QVariant value = properties.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

BluetoothDevice deviceOf(const QString& id, const QString& name, bool connected,
                         const BluetoothBatteryReader::Levels& levels)
{
    return BluetoothDevice{id, name, connected, levels.percent, levels.left, levels.right, levels.enclosure};
}

} // namespace

QString BluetoothBatteryReader::normalisedAddress(const QString& address)
{
    QString result = address;
    result.replace(u':', u'-');
    result.remove(u' ');
    return result.toUpper();
}

std::optional<BluetoothBatteryReader::Levels> BluetoothBatteryReader::levels(const QVariantMap& properties)
{
    Levels levels;
    levels.percent = acceptedLevel(properties.value(QStringLiteral("BatteryPercent")));
    levels.left = acceptedLevel(properties.value(QStringLiteral("BatteryPercentLeft")));
    levels.right = acceptedLevel(properties.value(QStringLiteral("BatteryPercentRight")));
    levels.enclosure = acceptedLevel(properties.value(QStringLiteral("BatteryPercentCase")));
    levels.name = textProperty(properties, QStringLiteral("Product"));
    if (!levels.name)
        levels.name = textProperty(properties, QStringLiteral("Name"));
    if (!levels.percent && !levels.left && !levels.right && !levels.enclosure)
        return std::nullopt;
    return levels;
}

QMap<QString, BluetoothBatteryReader::Levels> BluetoothBatteryReader::registryLevels(const QList<QVariantMap>& connected)
{
    QMap<QString, Levels> result;
    for (const QVariantMap& properties : connected) {
        const auto found = levels(properties);
        if (!found)
            continue;
        const auto address = textProperty(properties, QStringLiteral("DeviceAddress"));
        const std::optional<QString> key = address ? std::optional(normalisedAddress(*address)) : found->name;
        if (!key)
            continue;
        result.insert(*key, *found);
    }
    return result;
}

QMap<QString, BluetoothBatteryReader::Levels>
BluetoothBatteryReader::cacheLevels(const QMap<QString, QVariantMap>& remembered)
{
    QMap<QString, Levels> result;
    for (auto entry = remembered.constBegin(); entry != remembered.constEnd(); ++entry) {
        auto found = levels(entry.value());
        if (!found)
            continue;
        if (!found->name)
            found->name = entry.key();
        result.insert(normalisedAddress(entry.key()), *found);
    }
    return result;
}

QList<BluetoothDevice> BluetoothBatteryReader::merged(const QList<QVariantMap>& connected,
                                                      const QMap<QString, QVariantMap>& remembered)
{
    const QMap<QString, Levels> registry = registryLevels(connected);
    const QMap<QString, Levels> cache = cacheLevels(remembered);
    QList<BluetoothDevice> devices;
    for (auto entry = registry.constBegin(); entry != registry.constEnd(); ++entry) {
        // A connected accessory that tells no name is not listed: an address
        // means nothing to the person.
        if (entry->name)
            devices.append(deviceOf(entry.key(), *entry->name, true, *entry));
    }
    for (auto entry = cache.constBegin(); entry != cache.constEnd(); ++entry) {
        if (!registry.contains(entry.key()))
            devices.append(deviceOf(entry.key(), entry->name.value_or(entry.key()), false, *entry));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(devices.begin(), devices.end(), [&](const BluetoothDevice& a, const BluetoothDevice& b) {
        if (a.isConnected != b.isConnected)
            return a.isConnected;
        return collator.compare(a.name, b.name) < 0;
    });
    return devices;
}

QList<BluetoothDevice> BluetoothBatteryReader::read(const Platform::BluetoothAccessories& accessories,
                                                    const QString& memoryPath)
{
    return merged(accessories.connected(), BluetoothLevelMemory::load(memoryPath));
}

} // namespace Features::Bluetooth
