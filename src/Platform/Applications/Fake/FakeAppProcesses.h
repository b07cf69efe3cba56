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

    QSet<QString> running; // desktop ids and AppImage paths
};

} // namespace Platform::Fake
