#include "Features/USB/USBDeviceService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/USB/USBDeviceClassifier.h"
#include "Platform/Devices/UsbDevices.h"

namespace Features::USB {

USBDeviceService::USBDeviceService(Platform::UsbDevices& usb, QObject* parent)
    : QObject(parent)
    , m_usb(usb)
    , m_reads(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.usb.read")))
{
    connect(&m_usb, &Platform::UsbDevices::changed, this, &USBDeviceService::refresh);
}

USBDeviceService::~USBDeviceService()
{
    m_reads.reset();
    if (m_notified)
        m_usb.unwatch();
}

void USBDeviceService::setConsumer(const QString& name, bool active)
{
    const bool hadConsumers = !m_consumers.isEmpty();
    if (active)
        m_consumers.insert(name);
    else
        m_consumers.remove(name);
    const bool hasConsumers = !m_consumers.isEmpty();
    if (hasConsumers && !hadConsumers) {
        m_notified = m_usb.watch();
        if (!m_notified)
            Base::Log::usb().notice("Could not watch for USB devices coming and going");
        refresh();
        Base::Log::usb().notice("USB device watching started");
    } else if (!hasConsumers && hadConsumers) {
        if (m_notified)
            m_usb.unwatch();
        m_notified = false;
        m_reads->cancel();
        if (m_devices) {
            m_devices.reset();
            emit devicesChanged();
        }
    }
}

void USBDeviceService::refresh()
{
    m_reads->runLatest([usb = &m_usb] { return USBDeviceClassifier::read(*usb); },
                       [this](const QList<USBDevice>& devices) { publish(devices); });
}

void USBDeviceService::publish(const QList<USBDevice>& devices)
{
    if (m_consumers.isEmpty())
        return;
    m_devices = devices;
    emit devicesChanged();
}

} // namespace Features::USB
