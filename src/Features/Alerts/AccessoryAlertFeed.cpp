#include "Features/Alerts/AccessoryAlertFeed.h"

#include "Base/Threads/QueuedWork.h"
#include "Features/Alerts/AlertService.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Features/Bluetooth/BluetoothDevice.h"

#include <algorithm>

namespace Features::Alerts {

namespace {

const QString accessoryThresholdId = QStringLiteral("bluetooth.low");
constexpr double accessoryReadSpacing = 60; // seconds

} // namespace

AccessoryAlertFeed::AccessoryAlertFeed(AlertService& alerts, const Bluetooth::BluetoothBatteryService& bluetooth,
                                       ReadAccessories read)
    : m_alerts(alerts)
    , m_bluetooth(bluetooth)
    , m_read(std::move(read))
    , m_reads(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.alerts.accessories")))
{
}

AccessoryAlertFeed::~AccessoryAlertFeed() = default;

void AccessoryAlertFeed::sample(double now)
{
    const Core::Threshold* threshold = Core::Threshold::find(m_alerts.thresholds(), accessoryThresholdId);
    if (!threshold || !threshold->isEnabled) {
        m_lastRead.reset();
        return;
    }
    if (m_inFlight || (m_lastRead && now - *m_lastRead < accessoryReadSpacing))
        return;
    m_lastRead = now;
    if (m_bluetooth.isRunning() && !m_bluetooth.devices().isEmpty()) {
        deliver(m_bluetooth.devices());
        return;
    }
    m_inFlight = true;
    // runLatest: a newer read drops the older one's result.
    m_reads->runLatest([read = m_read] { return read ? read() : QList<Bluetooth::BluetoothDevice>(); },
                       [this](const QList<Bluetooth::BluetoothDevice>& devices) {
                           m_inFlight = false;
                           deliver(devices);
                       });
}

QList<AccessoryReading> AccessoryAlertFeed::readings(const QList<Bluetooth::BluetoothDevice>& devices)
{
    QList<AccessoryReading> result;
    for (const Bluetooth::BluetoothDevice& device : devices) {
        if (!device.isConnected)
            continue;
        const QList<Bluetooth::BluetoothDevice::Level> all = device.levels();
        QList<int> levels;
        for (const auto& level : all) {
            if (level.label != QStringLiteral("Case"))
                levels.append(level.percent);
        }
        if (levels.isEmpty()) {
            for (const auto& level : all)
                levels.append(level.percent);
        }
        if (levels.isEmpty())
            continue;
        result.append({device.id, device.name, *std::min_element(levels.cbegin(), levels.cend())});
    }
    return result;
}

void AccessoryAlertFeed::deliver(const QList<Bluetooth::BluetoothDevice>& devices)
{
    const QList<AccessoryReading> found = readings(devices);
    if (found.isEmpty())
        return;
    int lowest = found.first().percent;
    for (const AccessoryReading& reading : found) {
        m_alerts.report(accessoryThresholdId, reading.id, reading.name, reading.percent);
        lowest = std::min(lowest, reading.percent);
    }
    m_alerts.record(accessoryThresholdId, lowest);
}

} // namespace Features::Alerts
