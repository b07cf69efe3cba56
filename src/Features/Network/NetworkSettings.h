#pragma once

#include "Core/Settings/Rules.h"

#include <QList>
#include <QUrl>

namespace Features::Network {

// The network's keys over the one settings store. The servers the check and
// the speed test talk to are settings, so a person can use their own.
class NetworkSettings {
    // Text that names no host reads the fallback.
    static Core::SettingRule<QString> hostRule();
    // An address that is not http or https reads the fallback; any other
    // reads as its origin.
    static Core::SettingRule<QUrl> webOriginRule();

public:
    // Seconds; absent, 0, negative or not a number: 1; else held within 0.5 .. 5.
    static inline const Core::Setting<double> pollInterval{QStringLiteral("network.pollInterval"), 1,
                                                           Core::Rules::positiveWithin(0.5, 5)};
    // The resolver checked for latency and the public address.
    static inline const Core::Setting<QString> probeAddress{QStringLiteral("network.probeAddress"),
                                                            QStringLiteral("1.1.1.1"), hostRule()};
    // The speed-test service's origin.
    static inline const Core::Setting<QUrl> speedTestOrigin{
        QStringLiteral("speedTest.server"), QUrl(QStringLiteral("https://speed.cloudflare.com")), webOriginRule()};
    // Retired: it once turned the monitor off. The panel folds an "off" into
    // the Network section's choice once, then sets it on again.
    static inline const Core::Setting<bool> monitorEnabled{QStringLiteral("network.monitorEnabled"), true,
                                                           Core::Rules::switchValue()};

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::Network
