#include "Features/USB/USBDeviceClassifier.h"

#include "Platform/Devices/UsbDevices.h"

#include <QCollator>

#include <algorithm>
#include <cmath>

namespace Features::USB {

namespace {

constexpr int hubClass = 9;

std::optional<QString> nonEmptyUsbText(const Platform::UsbDeviceEntry& entry, const QString& attribute)
{
    const auto text = entry.text(attribute);
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

std::optional<int> hexadecimalUsbNumber(const Platform::UsbDeviceEntry& entry, const QString& attribute)
{
    bool ok = false;
    const int number = entry.text(attribute).value_or(QString()).toInt(&ok, 16);
    return ok && number >= 0 ? std::optional(number) : std::nullopt;
}

// sysfs gives megabits per second: "1.5", "12", "480", "5000", ...
std::optional<qint64> usbLinkSpeed(const Platform::UsbDeviceEntry& entry)
{
    bool ok = false;
    const double megabits = entry.text(QStringLiteral("speed")).value_or(QString()).toDouble(&ok);
    if (!ok || !std::isfinite(megabits) || megabits <= 0 || megabits > 1e7)
        return std::nullopt;
    return qint64(std::llround(megabits * 1e6));
}

// "500mA"
std::optional<int> usbPowerAllocation(const Platform::UsbDeviceEntry& entry)
{
    QString text = entry.text(QStringLiteral("bMaxPower")).value_or(QString()).trimmed();
    if (text.endsWith(QStringLiteral("mA")))
        text.chop(2);
    bool ok = false;
    const int milliamperes = text.toInt(&ok);
    return ok && milliamperes > 0 ? std::optional(milliamperes) : std::nullopt;
}

} // namespace

std::optional<USBDevice> USBDeviceClassifier::device(const Platform::UsbDeviceEntry& entry)
{
    if (hexadecimalUsbNumber(entry, QStringLiteral("bDeviceClass")) == hubClass
        || entry.text(QStringLiteral("removable")) == QStringLiteral("fixed"))
        return std::nullopt;
    USBDevice device;
    device.id = entry.id;
    device.vendorID = hexadecimalUsbNumber(entry, QStringLiteral("idVendor"));
    device.productID = hexadecimalUsbNumber(entry, QStringLiteral("idProduct"));
    if (const auto product = nonEmptyUsbText(entry, QStringLiteral("product")))
        device.name = *product;
    else if (device.vendorID && device.productID)
        device.name = QString::asprintf("USB device %04x:%04x", *device.vendorID, *device.productID);
    else
        device.name = QStringLiteral("USB device");
    device.vendor = nonEmptyUsbText(entry, QStringLiteral("manufacturer"));
    device.linkSpeed = usbLinkSpeed(entry);
    device.powerAllocation = usbPowerAllocation(entry);
    return device;
}

QList<USBDevice> USBDeviceClassifier::read(const Platform::UsbDevices& devices)
{
    QList<USBDevice> result;
    for (const Platform::UsbDeviceEntry& entry : devices.entries()) {
        if (auto classified = device(entry))
            result.append(*classified);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(result.begin(), result.end(), [&](const USBDevice& a, const USBDevice& b) {
        const int order = collator.compare(a.name, b.name);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return result;
}

} // namespace Features::USB
