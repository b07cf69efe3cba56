#include "Features/Bluetooth/BluetoothLevelMemory.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/AtomicFile.h"
#include "Features/Bluetooth/BluetoothBatteryReader.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace Features::Bluetooth {

namespace {

const QStringList rememberedLevelKeys{QStringLiteral("BatteryPercent"), QStringLiteral("BatteryPercentLeft"),
                                      QStringLiteral("BatteryPercentRight"), QStringLiteral("BatteryPercentCase")};
const QStringList rememberedNameKeys{QStringLiteral("Product"), QStringLiteral("Name")};

QVariantMap rememberedProperties(const QJsonObject& object)
{
    QVariantMap properties;
    for (const QString& key : rememberedNameKeys) {
        if (object.value(key).isString())
            properties.insert(key, object.value(key).toString());
    }
    for (const QString& key : rememberedLevelKeys) {
        const double level = object.value(key).toDouble(-1);
        if (level >= 1 && level <= 100 && level == std::trunc(level))
            properties.insert(key, int(level));
    }
    return properties;
}

QJsonObject storedProperties(const QVariantMap& properties)
{
    QJsonObject object;
    for (const QString& key : rememberedNameKeys + rememberedLevelKeys) {
        if (properties.contains(key))
            object.insert(key, QJsonValue::fromVariant(properties.value(key)));
    }
    return object;
}

} // namespace

QMap<QString, QVariantMap> BluetoothLevelMemory::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

QMap<QString, QVariantMap> BluetoothLevelMemory::decode(const QByteArray& bytes)
{
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    QMap<QString, QVariantMap> remembered;
    for (auto entry = root.constBegin(); entry != root.constEnd(); ++entry) {
        if (entry.value().isObject())
            remembered.insert(entry.key(), rememberedProperties(entry.value().toObject()));
    }
    return remembered;
}

void BluetoothLevelMemory::remember(const QString& path, const QList<QVariantMap>& connected)
{
    QMap<QString, QVariantMap> remembered = load(path);
    const QMap<QString, QVariantMap> before = remembered;
    for (const QVariantMap& properties : connected) {
        const QVariant address = properties.value(QStringLiteral("DeviceAddress"));
        if (address.typeId() != QMetaType::QString || !BluetoothBatteryReader::levels(properties))
            continue;
        remembered.insert(BluetoothBatteryReader::normalisedAddress(address.toString()),
                          rememberedProperties(storedProperties(properties)));
    }
    if (remembered == before)
        return;
    QJsonObject root;
    for (auto entry = remembered.constBegin(); entry != remembered.constEnd(); ++entry)
        root.insert(entry.key(), storedProperties(entry.value()));
    // A cache: a failed write only loses levels the next read brings back.
    (void)Base::AtomicFile::write(path, QJsonDocument(root).toJson(QJsonDocument::Compact),
                                  Base::ApplicationSupport::ownerReadWrite);
}

} // namespace Features::Bluetooth
