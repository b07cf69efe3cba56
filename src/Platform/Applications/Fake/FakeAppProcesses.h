#pragma once

#include "Platform/Applications/AppProcesses.h"

#include <QSet>

namespace Platform::Fake {

// Runs what a test says runs.
class FakeAppProcesses : public AppProcesses {
public:
    bool anyRuns(const QString& desktopId, const QString& appImage) override
    {
        return running.contains(desktopId) || (!appImage.isEmpty() && running.contains(appImage));
    }
    QSet<QString> runningExecutables() override { return executables; }
    bool exists(qint32 pid) override { return processes.contains(pid); }

    QSet<QString> running;     // desktop ids and AppImage paths
    QSet<QString> executables; // file names
    QSet<qint32> processes;
};

} // namespace Platform::Fake
