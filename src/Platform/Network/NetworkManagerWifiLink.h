#pragma once

#include "Platform/Network/NetworkManagerBus.h"
#include "Platform/Network/WifiLink.h"

#include <QObject>

namespace Platform::Linux {

// The first Wi-Fi device NetworkManager manages and its access point; the
// signal and noise in dBm from the kernel's wireless table where it has them.
// Every answer is the last one NetworkManager gave; each call asks again
// when no question is in flight.
class NetworkManagerWifiLink : public WifiLink {
public:
    explicit NetworkManagerWifiLink(QString busAddress = {},
                                    QString procNetWireless = QStringLiteral("/proc/net/wireless"));
    ~NetworkManagerWifiLink() override;

    std::optional<WifiReading> current(bool includeName) override;

private:
    void refresh();
    void readDevices(const QVariantList& paths, int index, bool poweredOn);
    void readWirelessDevice(const QString& path, const QString& interfaceName, bool poweredOn);
    void readAccessPoint(const QString& path, const QString& interfaceName, double bitrateMbps);
    void finish(std::optional<WifiReading> reading);

    NetworkManagerBus m_bus;
    QString m_procNetWireless;
    QObject m_context;
    std::optional<WifiReading> m_reading;
    bool m_asking = false;
};

} // namespace Platform::Linux
