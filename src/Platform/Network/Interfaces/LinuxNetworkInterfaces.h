#pragma once

#include "Platform/Hardware/KeptOpenFile.h"
#include "Platform/Network/Interfaces/NetworkInterfaces.h"

#include <mutex>
#include <vector>

namespace Platform::Linux {

// Interfaces as sysfs shows them (/sys/class/net/<name>, a folder tests
// point elsewhere), and their addresses from getifaddrs. The counter files
// of the interfaces asked about are kept open; one that is not asked for in
// a round of calls (the primary interface changed) is closed.
class LinuxNetworkInterfaces : public NetworkInterfaces {
public:
    explicit LinuxNetworkInterfaces(QString sysClassNetFolder = QStringLiteral("/sys/class/net"));

    std::optional<InterfaceCounters> counters(const QString& name) override;
    std::optional<QString> systemType(const QString& name) override;
    std::optional<QString> firstIPv4Address(const QString& name) override;

private:
    struct KeptCounters {
        QString name;
        KeptOpenFile received;
        KeptOpenFile sent;
        bool askedThisRound = true;
    };

    static bool isInterfaceName(const QString& name);
    std::optional<QString> interfaceFolder(const QString& name) const;
    KeptCounters& keptCounters(const QString& name);

    QString m_folder;
    std::mutex m_countersLock;
    std::vector<KeptCounters> m_kept;
};

} // namespace Platform::Linux
