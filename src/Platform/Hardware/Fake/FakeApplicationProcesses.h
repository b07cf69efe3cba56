#pragma once

#include "Platform/Hardware/Processes/ApplicationProcesses.h"

#include <QHash>

namespace Platform::Fake {

// The applications and CPU times the test set; a pid without a time cannot
// be read.
class FakeApplicationProcesses : public ApplicationProcesses {
public:
    QList<Application> regularApplications() override { return applications; }
    std::optional<quint64> cpuTime(qint32 pid) override
    {
        const auto time = cpuTimes.constFind(pid);
        return time == cpuTimes.cend() ? std::nullopt : std::optional(*time);
    }

    QList<Application> applications;
    QHash<qint32, quint64> cpuTimes;
};

} // namespace Platform::Fake
