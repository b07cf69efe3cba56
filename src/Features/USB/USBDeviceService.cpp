#include "Features/USB/USBDeviceService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/USB/USBDeviceClassifier.h"
#include "Platform/Backends.h"
#include "Platform/Devices/DevicesBackends.h"
#include "Platform/Devices/UsbDevices.h"

namespace Features::USB {

USBDeviceService::USBDeviceService(Platform::UsbDevices& usb, QObject* parent)
    : QObject(parent)
    , m_usb(usb)
    , m_readQueue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.app.usb.read")))
{
    connect(&m_usb, &Platform::UsbDevices::changed, this, &USBDeviceService::refresh);
}

USBDeviceService::~USBDeviceService()
{
    m_readQueue.reset();
    if (m_notified)
        m_usb.unwatch();
}

USBDeviceService& USBDeviceService::shared()
{
    static USBDeviceService service(Platform::Backends::current().devices().usbDevices());
    return service;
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
            Base::Log::usb().notice("Could not watch for {}", QStringLiteral("USB devices coming and going"));
        refresh();
        Base::Log::usb().notice("USB device watching started");
    } else if (!hasConsumers && hadConsumers) {
        if (m_notified)
            m_usb.unwatch();
        m_notified = false;
        ++m_generation;
        if (m_devices) {
            m_devices.reset();
            emit devicesChanged();
        }
    }
}

void USBDeviceService::refresh()
{
    const int generation = ++m_generation;
    Platform::UsbDevices* usb = &m_usb;
    m_readQueue->async([this, usb, generation] {
        const QList<USBDevice> devices = USBDeviceClassifier::read(*usb);
        QMetaObject::invokeMethod(
            this, [this, generation, devices] { publish(generation, devices); }, Qt::QueuedConnection);
    });
}

void USBDeviceService::publish(int generation, const QList<USBDevice>& devices)
{
    if (generation != m_generation || m_consumers.isEmpty())
        return;
    m_devices = devices;
    emit devicesChanged();
}

} // namespace Features::USB
