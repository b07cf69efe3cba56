#include "Features/Bluetooth/BluetoothBatteryService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/Bluetooth/BluetoothBatteryReader.h"
#include "Features/Bluetooth/BluetoothLevelMemory.h"
#include "Platform/Devices/BluetoothAccessories.h"

#include <QTimer>

namespace Features::Bluetooth {

BluetoothBatteryService::BluetoothBatteryService(Platform::BluetoothAccessories& accessories, QString memoryPath,
                                                 int followUpDelayMs, QObject* parent)
    : QObject(parent)
    , m_accessories(accessories)
    , m_memoryPath(std::move(memoryPath))
    , m_followUpDelayMs(followUpDelayMs)
    , m_readQueue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.app.bluetooth.read")))
{
    connect(&m_accessories, &Platform::BluetoothAccessories::changed, this,
            &BluetoothBatteryService::accessoriesChanged);
}

BluetoothBatteryService::~BluetoothBatteryService()
{
    m_readQueue.reset();
    if (m_watching)
        m_accessories.unwatch();
}

void BluetoothBatteryService::start(double intervalSeconds)
{
    stop();
    m_watching = m_accessories.watch();
    if (!m_watching)
        Base::Log::bluetooth().notice("Could not watch for accessories coming and going");
    m_timer = std::make_unique<QTimer>();
    m_timer->setTimerType(Qt::CoarseTimer);
    m_timer->setInterval(int(std::max(intervalSeconds, 0.001) * 1000));
    connect(m_timer.get(), &QTimer::timeout, this, &BluetoothBatteryService::refresh);
    m_timer->start();
    refresh();
    Base::Log::bluetooth().notice("Bluetooth battery monitoring started");
}

void BluetoothBatteryService::stop()
{
    m_timer.reset();
    if (m_watching)
        m_accessories.unwatch();
    m_watching = false;
    ++m_generation;
    m_inFlight.reset();
    if (!m_devices.isEmpty()) {
        m_devices.clear();
        emit devicesChanged();
    }
}

bool BluetoothBatteryService::isRunning() const
{
    return m_timer != nullptr;
}

void BluetoothBatteryService::refresh()
{
    if (!m_timer || m_inFlight)
        return;
    const int generation = ++m_generation;
    m_inFlight = generation;
    Platform::BluetoothAccessories* accessories = &m_accessories;
    const QString memoryPath = m_memoryPath;
    m_readQueue->async([this, accessories, memoryPath, generation] {
        const QList<QVariantMap> connected = accessories->connected();
        BluetoothLevelMemory::remember(memoryPath, connected);
        const QList<BluetoothDevice> devices =
            BluetoothBatteryReader::merged(connected, BluetoothLevelMemory::load(memoryPath));
        QMetaObject::invokeMethod(
            this, [this, generation, devices] { publish(generation, devices); }, Qt::QueuedConnection);
    });
}

void BluetoothBatteryService::publish(int generation, const QList<BluetoothDevice>& devices)
{
    if (m_inFlight != generation)
        return;
    m_inFlight.reset();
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
