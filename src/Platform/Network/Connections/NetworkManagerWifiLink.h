#pragma once

#include "Platform/Network/Connections/NetworkManagerBus.h"
#include "Platform/Network/Connections/NetworkManagerChanges.h"
#include "Platform/Network/Connections/WifiLink.h"

#include <QObject>

namespace Platform::Linux {

// The first Wi-Fi device NetworkManager manages and its access point; the
// signal and noise in dBm from the kernel's wireless table where it has them,
// read at every call. Every other answer is the last one NetworkManager gave:
// it is asked again only after it announced a change, so a reading taken
// every second costs no round trips while nothing changes.
class NetworkManagerWifiLink : public WifiLink {
public:
    explicit NetworkManagerWifiLink(QString busAddress = {},
                                    QString procNetWireless = QStringLiteral("/proc/net/wireless"));
    ~NetworkManagerWifiLink() override;

    std::optional<WifiReading> current(bool includeName) override;
    void setChangeHandler(std::function<void()> handler) override;

    // What an access point's properties say of the link, the signal as a
    // percentage aside: the kernel's table gives it in dBm where it can.
    struct AccessPointReading {
        WifiReading reading;
        int strength = 0;
    };
    static AccessPointReading readingOf(const QVariantMap& accessPoint, double bitrateMbps);

private:
    void refresh();
    void readDevices(const QStringList& paths, int index, bool poweredOn);
    void readWirelessDevice(const QString& path, const QString& interfaceName, bool poweredOn);
    void readAccessPoint(const QString& path, const QString& interfaceName, double bitrateMbps);
    void finish(std::optional<WifiReading> reading, QString interfaceName = {}, int strength = 0);
    void readSignal(WifiReading& reading) const;

    NetworkManagerBus m_bus;
    QString m_procNetWireless;
    QObject m_context;
    NetworkManagerChanges m_changes;
    std::optional<WifiReading> m_reading;
    // Of the joined access point, for the signal read at each call.
    QString m_interfaceName;
    int m_strength = 0;
    bool m_asking = false;
    std::function<void()> m_onChange;
    bool m_following = false;
    bool m_answered = false;
};

} // namespace Platform::Linux
