#pragma once

#include "Features/Network/InterfaceKind.h"
#include "Features/Network/NetworkSample.h"
#include "Features/SystemMonitor/Page/SystemCardFace.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::SystemMonitor {

// The System page's network card: the download rate, its history, the
// upload rate and this session's totals, with the link's kind as badge.
class NetworkCard {
public:
    struct Readings {
        bool isRunning = false;
        std::optional<QString> interfaceName;
        double downloadBytesPerSecond = 0;
        double uploadBytesPerSecond = 0;
        QList<Network::NetworkSample> history;
        quint64 sessionReceived = 0;
        quint64 sessionSent = 0;
        std::optional<Network::InterfaceKind> interfaceKind;
    };

    static SystemCardFace face(const Readings& readings);
    // Scaled so that the peak is 1; all 0 when the peak is not above 0.
    static QList<double> normalised(const QList<double>& values);
};

} // namespace Features::SystemMonitor
