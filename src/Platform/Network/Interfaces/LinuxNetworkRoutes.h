#pragma once

#include "Platform/Network/Interfaces/NetworkRoutes.h"

#include <QString>

namespace Platform::Linux {

// The kernel's routing tables under /proc/net (a folder tests point
// elsewhere).
class LinuxNetworkRoutes : public NetworkRoutes {
public:
    explicit LinuxNetworkRoutes(QString procNetFolder = QStringLiteral("/proc/net"));

    std::optional<DefaultRoute> defaultRoute() override;

private:
    QString m_folder;
};

} // namespace Platform::Linux
