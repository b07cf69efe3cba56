#pragma once

#include "Platform/Applications/AppProcesses.h"

namespace Platform::Linux {

// Reads /proc/<pid>/cgroup and, for an AppImage, /proc/<pid>/environ's
// APPIMAGE of the processes we may read; each one's executable from its
// /proc/<pid>/exe.
class ProcAppProcesses : public AppProcesses {
public:
    explicit ProcAppProcesses(QString procRoot = QStringLiteral("/proc"));
    bool anyRuns(const QString& desktopId, const QString& appImage) override;
    QSet<QString> runningExecutables() override;
    bool exists(qint32 pid) override;

private:
    QStringList processFolders() const;

    QString m_procRoot;
};

} // namespace Platform::Linux
