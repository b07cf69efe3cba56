#pragma once

#include "Platform/Network/NetworkInterfaces.h"

namespace Platform::Linux {

// Interfaces as sysfs shows them (/sys/class/net/<name>, a folder tests
// point elsewhere), and their addresses from getifaddrs.
class LinuxNetworkInterfaces : public NetworkInterfaces {
public:
    explicit LinuxNetworkInterfaces(QString sysClassNetFolder = QStringLiteral("/sys/class/net"));

    std::optional<InterfaceCounters> counters(const QString& name) override;
    std::optional<QString> systemType(const QString& name) override;
    std::optional<QString> firstIPv4Address(const QString& name) override;

private:
    std::optional<QString> folderPath(const QString& name) const;
    std::optional<QString> interfaceFolder(const QString& name) const;

    QString m_folder;
};

} // namespace Platform::Linux
