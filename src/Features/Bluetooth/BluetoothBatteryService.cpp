#include "Features/Bluetooth/BluetoothBatteryService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/Beat/SharedTick.h"
#include "Features/Bluetooth/BluetoothBatteryReader.h"
#include "Features/Bluetooth/BluetoothLevelMemory.h"
#include "Platform/Devices/BluetoothAccessories.h"

#include <QTimer>

namespace Features::Bluetooth {

BluetoothBatteryService::BluetoothBatteryService(Core::SharedTick& tick, Platform::BluetoothAccessories& accessories,
                                                 QString memoryPath, int followUpDelayMs, QObject* parent)
    : QObject(parent)
    , m_tick(tick)
    , m_accessories(accessories)
    , m_memoryPath(std::move(memoryPath))
    , m_followUpDelayMs(followUpDelayMs)
    , m_reads(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.bluetooth.read")))
{
    connect(&m_accessories, &Platform::BluetoothAccessories::changed, this,
            &BluetoothBatteryService::accessoriesChanged);
}

BluetoothBatteryService::~BluetoothBatteryService()
{
    m_reads.reset();
    if (m_watching)
        m_accessories.unwatch();
}

void BluetoothBatteryService::start(double intervalSeconds)
{
    stop();
    m_watching = m_accessories.watch();
    if (!m_watching)
        Base::Log::bluetooth().notice("Could not watch for accessories coming and going");
    m_beat = m_tick.subscribe(Core::SharedTick::periodOf(intervalSeconds), [this] { refresh(); });
    refresh();
    Base::Log::bluetooth().notice("Bluetooth battery monitoring started");
}

void BluetoothBatteryService::stop()
{
    m_beat.reset();
    if (m_watching)
        m_accessories.unwatch();
    m_watching = false;
    m_reads->cancel();
    if (!m_devices.isEmpty()) {
        m_devices.clear();
        emit devicesChanged();
    }
}

bool BluetoothBatteryService::isRunning() const
{
    return m_beat != nullptr;
}

void BluetoothBatteryService::refresh()
{
    if (!m_beat || m_reads->isBusy())
        return;
    m_reads->run(
        [accessories = &m_accessories, memoryPath = m_memoryPath] {
            const QList<QVariantMap> connected = accessories->connected();
            BluetoothLevelMemory::remember(memoryPath, connected);
            return BluetoothBatteryReader::merged(connected, BluetoothLevelMemory::load(memoryPath));
        },
        [this](const QList<BluetoothDevice>& devices) { publish(devices); });
}

void BluetoothBatteryService::publish(const QList<BluetoothDevice>& devices)
{
    m_devices = devices;
    emit devicesChanged();
}

void BluetoothBatteryService::accessoriesChanged()
{
    refresh();
    QTimer::singleShot(m_followUpDelayMs, this, &BluetoothBatteryService::refresh);
}

QList<BluetoothDevice> BluetoothBatteryService::reporting() const
{
    QList<BluetoothDevice> result;
    for (const BluetoothDevice& device : m_devices) {
        if (device.isConnected && !device.levels().isEmpty())
            result.append(device);
    }
    return result;
}

} // namespace Features::Bluetooth
