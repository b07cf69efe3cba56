#pragma once

#include "Platform/Hardware/Processes/ProcessIdentities.h"

#include <QStringList>

#include <functional>

namespace Platform::Linux {

// Processes from /proc. A process's application is, first match wins: the
// application unit the desktop started it in (its cgroup), the desktop file
// it was launched from when the launch environment names this very process
// and a file under an applications folder, then the desktop entry whose Exec
// runs its executable.
class ProcProcessIdentities : public ProcessIdentities {
public:
    using Folders = std::function<QStringList()>;

    ProcProcessIdentities();
    ProcProcessIdentities(QString procRoot, Folders applicationFolders);

    std::optional<Process> process(qint32 pid) override;
    std::optional<Application> application(qint32 pid) override;

    // The entry of that desktop-file id in the first folder that has it.
    static std::optional<Application> entry(const QString& desktopId, const QStringList& folders);
    static std::optional<Application> entryAt(const QString& desktopFile);

private:
    QByteArray record(qint32 pid, const char* name) const;
    std::optional<Application> launchedFrom(qint32 pid, const QStringList& folders) const;

    QString m_procRoot;
    Folders m_applicationFolders;
};

} // namespace Platform::Linux
