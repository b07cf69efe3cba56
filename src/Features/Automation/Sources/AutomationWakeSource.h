#pragma once

#include "Features/Automation/Sources/AutomationEventSource.h"

#include <QMetaObject>

namespace Platform {
class SleepWatcher;
}

namespace Features::Automation {

// The computer woke: logind's end of sleep, through the sleep watcher.
class AutomationWakeSource : public AutomationEventSource {
public:
    explicit AutomationWakeSource(Platform::SleepWatcher& sleep);
    ~AutomationWakeSource() override;

    void start(Report report) override;
    void stop() override;

private:
    Platform::SleepWatcher& m_sleep;
    QMetaObject::Connection m_connection;
};

} // namespace Features::Automation
