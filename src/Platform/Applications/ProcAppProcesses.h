#pragma once

#include "Platform/Applications/AppProcesses.h"

namespace Platform::Linux {

// Reads /proc/<pid>/cgroup and, for an AppImage, /proc/<pid>/environ's
// APPIMAGE of the processes we may read.
class ProcAppProcesses : public AppProcesses {
public:
    explicit ProcAppProcesses(QString procRoot = QStringLiteral("/proc"));
    bool anyRuns(const QString& desktopId, const QString& appImage) override;

private:
    QString m_procRoot;
};

} // namespace Platform::Linux
