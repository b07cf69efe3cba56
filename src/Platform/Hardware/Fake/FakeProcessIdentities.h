#pragma once

#include "Platform/Hardware/Processes/ProcessIdentities.h"

#include <QHash>

#include <atomic>

namespace Platform::Fake {

// The processes and applications the test set; counts the application
// look-ups, which may come from any thread.
class FakeProcessIdentities : public ProcessIdentities {
public:
    std::optional<Process> process(qint32 pid) override
    {
        const auto found = processes.constFind(pid);
        return found == processes.cend() ? std::nullopt : std::optional(*found);
    }
    std::optional<Application> application(qint32 pid) override
    {
        ++applicationLookups;
        const auto found = applications.constFind(pid);
        return found == applications.cend() ? std::nullopt : std::optional(*found);
    }

    QHash<qint32, Process> processes;
    QHash<qint32, Application> applications;
    std::atomic<int> applicationLookups = 0;
};

} // namespace Platform::Fake
