#include "Platform/Network/Connections/NetworkManagerWifiLink.h"

#include "Base/Files/SmallFile.h"
#include "Platform/Network/Connections/WirelessSignal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>

namespace Platform::Linux {

namespace {

const QString networkManagerDeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString wirelessInterface = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");
const QString accessPointInterface = QStringLiteral("org.freedesktop.NetworkManager.AccessPoint");
constexpr uint deviceTypeWifi = 2;

// NM_802_11_AP_FLAGS_PRIVACY and the NM_802_11_AP_SEC_KEY_MGMT_* flags.
constexpr uint apPrivacy = 0x1;
constexpr uint keyManagementPsk = 0x100;
constexpr uint keyManagement8021x = 0x200;
constexpr uint keyManagementSae = 0x400;
constexpr uint keyManagementSuiteB = 0x2000;

int wifiSecurityFromFlags(uint flags, uint wpaFlags, uint rsnFlags)
{
    if ((rsnFlags & keyManagementSae) && (rsnFlags & keyManagementPsk))
        return 13;
    if (rsnFlags & keyManagementSae)
        return 11;
    if (rsnFlags & keyManagementSuiteB)
        return 12;
    if (rsnFlags & keyManagement8021x)
        return 9;
    if (rsnFlags & keyManagementPsk)
        return 4;
    if (wpaFlags & keyManagement8021x)
        return 7;
    if (wpaFlags & keyManagementPsk)
        return 2;
    if (rsnFlags || wpaFlags)
        return -1;
    return (flags & apPrivacy) ? 1 : 0;
}

std::optional<WifiReading::Channel> wifiChannelAt(uint frequencyMHz, uint bandwidthMHz)
{
    WifiReading::Channel channel;
    if (frequencyMHz == 2484)
        channel = {14, 1, 0};
    else if (frequencyMHz >= 2412 && frequencyMHz <= 2472)
        channel = {int(frequencyMHz - 2407) / 5, 1, 0};
    else if (frequencyMHz >= 5955 && frequencyMHz <= 7115)
        channel = {int(frequencyMHz - 5950) / 5, 3, 0};
    else if (frequencyMHz >= 5150 && frequencyMHz <= 5895)
        channel = {int(frequencyMHz - 5000) / 5, 2, 0};
    else if (frequencyMHz == 0)
        return std::nullopt;
    switch (bandwidthMHz) {
    case 20: channel.width = 1; break;
    case 40: channel.width = 2; break;
    case 80: channel.width = 3; break;
    case 160: channel.width = 4; break;
    default: break;
    }
    return channel;
}

} // namespace

NetworkManagerWifiLink::NetworkManagerWifiLink(QString busAddress, QString procNetWireless)
    : m_bus(std::move(busAddress)), m_procNetWireless(std::move(procNetWireless))
{
}

NetworkManagerWifiLink::~NetworkManagerWifiLink() = default;

std::optional<WifiReading> NetworkManagerWifiLink::current(bool includeName)
{
    refresh();
    std::optional<WifiReading> reading = m_reading;
    if (reading && !m_interfaceName.isEmpty())
        readSignal(*reading);
    if (reading && !includeName)
        reading->name.reset();
    return reading;
}

void NetworkManagerWifiLink::refresh()
{
    // A change announced while a question is in flight is kept for the next call.
    if (m_asking || !m_changes.take(m_bus.connection()))
        return;
    m_asking = true;
    m_bus.properties(NetworkManagerBus::rootPath, NetworkManagerBus::rootInterface, &m_context, [this](const QVariantMap& manager) {
        if (manager.isEmpty())
            return finish(std::nullopt);
        const bool poweredOn = manager.value(QStringLiteral("WirelessEnabled")).toBool();
        m_bus.call(NetworkManagerBus::rootPath, NetworkManagerBus::rootInterface, QStringLiteral("GetDevices"), {}, &m_context,
                   [this, poweredOn](const QVariantList& reply, const QString&) {
                       readDevices(reply.isEmpty() ? QStringList() : NetworkManagerBus::objectPaths(reply.first()), 0, poweredOn);
                   });
    });
}

// Devices are asked one after another until the first Wi-Fi one.
void NetworkManagerWifiLink::readDevices(const QStringList& paths, int index, bool poweredOn)
{
    if (index >= paths.size())
        return finish(std::nullopt);
    const QString path = paths[index];
    m_bus.properties(path, networkManagerDeviceInterface, &m_context, [this, paths, index, poweredOn, path](const QVariantMap& device) {
        if (device.value(QStringLiteral("DeviceType")).toUInt() != deviceTypeWifi)
            return readDevices(paths, index + 1, poweredOn);
        readWirelessDevice(path, device.value(QStringLiteral("Interface")).toString(), poweredOn);
    });
}

void NetworkManagerWifiLink::readWirelessDevice(const QString& path, const QString& interfaceName, bool poweredOn)
{
    m_bus.properties(path, wirelessInterface, &m_context, [this, interfaceName, poweredOn](const QVariantMap& wireless) {
        const QString accessPoint = qvariant_cast<QDBusObjectPath>(wireless.value(QStringLiteral("ActiveAccessPoint"))).path();
        const double bitrateMbps = wireless.value(QStringLiteral("Bitrate")).toDouble() / 1000.0;
        if (!poweredOn || accessPoint.isEmpty() || accessPoint == u"/") {
            WifiReading idle;
            idle.poweredOn = poweredOn;
            return finish(idle);
        }
        readAccessPoint(accessPoint, interfaceName, bitrateMbps);
    });
}

void NetworkManagerWifiLink::readAccessPoint(const QString& path, const QString& interfaceName, double bitrateMbps)
{
    m_bus.properties(path, accessPointInterface, &m_context, [this, interfaceName, bitrateMbps](const QVariantMap& ap) {
        if (ap.isEmpty())
            return finish(std::nullopt);
        AccessPointReading read = readingOf(ap, bitrateMbps);
        finish(std::move(read.reading), interfaceName, read.strength);
    });
}

NetworkManagerWifiLink::AccessPointReading NetworkManagerWifiLink::readingOf(const QVariantMap& ap, double bitrateMbps)
{
    WifiReading reading;
    reading.poweredOn = true;
    reading.transmitRateMbps = bitrateMbps;
    reading.channel = wifiChannelAt(ap.value(QStringLiteral("Frequency")).toUInt(), ap.value(QStringLiteral("Bandwidth")).toUInt());
    reading.security = wifiSecurityFromFlags(ap.value(QStringLiteral("Flags")).toUInt(), ap.value(QStringLiteral("WpaFlags")).toUInt(),
                                             ap.value(QStringLiteral("RsnFlags")).toUInt());
    reading.name = ap.value(QStringLiteral("Ssid")).toByteArray();
    return {reading, int(std::min(ap.value(QStringLiteral("Strength")).toUInt(), 100u))};
}

void NetworkManagerWifiLink::setChangeHandler(std::function<void()> handler)
{
    m_onChange = std::move(handler);
    if (m_onChange && !m_following) {
        m_following = true;
        QObject::connect(&m_changes, &NetworkManagerChanges::announced, &m_context, [this] {
            if (m_onChange)
                refresh();
        });
    }
    if (m_onChange)
        refresh();
}

void NetworkManagerWifiLink::finish(std::optional<WifiReading> reading, QString interfaceName, int strength)
{
    const auto nameOf = [](const std::optional<WifiReading>& r) { return r ? r->name : std::nullopt; };
    // The first answer is where things stand, not a change.
    const bool joinedChanged = m_answered && nameOf(reading) != nameOf(m_reading);
    m_answered = true;
    m_reading = std::move(reading);
    m_interfaceName = std::move(interfaceName);
    m_strength = strength;
    m_asking = false;
    if (!m_onChange)
        return;
    if (joinedChanged)
        m_onChange();
    // A change announced while this question was out is asked about now.
    refresh();
}

void NetworkManagerWifiLink::readSignal(WifiReading& reading) const
{
    const std::optional<QByteArray> wireless = Base::SmallFile::read(m_procNetWireless, 1 << 16);
    const auto signal = wireless ? WirelessSignal::parse(*wireless, m_interfaceName) : std::nullopt;
    // NetworkManager gives the signal as a percentage only.
    reading.rssi = signal && signal->levelDbm != 0 ? signal->levelDbm : m_strength / 2 - 100;
    reading.noise = signal && signal->noiseDbm ? *signal->noiseDbm : 0;
}

} // namespace Platform::Linux
