#pragma once

#include <QString>
#include <QUrl>

namespace Core {
class Defaults;
}

namespace Features::Network {

// The network's keys over the one settings store. The servers the check and
// the speed test talk to are settings, so a person can use their own.
class NetworkSettings {
public:
    static const QString pollIntervalKey;
    static const QString probeAddressKey;
    static const QString speedTestServerKey;

    explicit NetworkSettings(Core::Defaults& defaults);

    // Seconds; absent, 0 or negative: 1; else held within 0.5 .. 5.
    double pollInterval() const;
    // The resolver checked for latency and the public address; 1.1.1.1 unless set.
    QString probeAddress() const;
    // The speed-test service's origin; an address that is not http or https is not used.
    QUrl speedTestOrigin() const;

private:
    Core::Defaults& m_defaults;
};

} // namespace Features::Network
