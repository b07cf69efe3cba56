#include "Features/Bluetooth/BluetoothLevelMemory.h"

#include "Base/Files/StoreFile.h"
#include "Base/Log/Log.h"
#include "Features/Bluetooth/BluetoothBatteryReader.h"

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

namespace {

// A few dozen accessories fit many times over.
constexpr qsizetype largestLevelFile = 1024 * 1024;

Base::StoreFile levelFile(const QString& path)
{
    return Base::StoreFile(path, largestLevelFile, Base::Log::bluetooth(), "Bluetooth levels file unreadable: {}");
}

// A file that is not a JSON object is set aside: it may be the person's own
// file behind a link.
QMap<QString, QVariantMap> loadedLevels(Base::StoreFile& file)
{
    const std::optional<QByteArray> bytes = file.read();
    if (!bytes)
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (!document.isObject()) {
        file.keepAside(error.error != QJsonParseError::NoError ? error.errorString()
                                                                : QStringLiteral("not a JSON object"));
        return {};
    }
    return BluetoothLevelMemory::decode(*bytes);
}

} // namespace

QMap<QString, QVariantMap> BluetoothLevelMemory::load(const QString& path)
{
    Base::StoreFile file = levelFile(path);
    return loadedLevels(file);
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
    Base::StoreFile file = levelFile(path);
    QMap<QString, QVariantMap> remembered = loadedLevels(file);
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
    (void)file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

} // namespace Features::Bluetooth
