#pragma once

#include "Platform/Desktop/Session/SleepWatcher.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

namespace Platform::Linux {

// logind's PrepareForSleep on the system bus. While watching it holds a
// delay inhibitor, given up once the handlers have run before a sleep and
// taken again after the wake. Without logind nothing is announced.
class LogindSleepWatcher : public SleepWatcher {
    Q_OBJECT
public:
    explicit LogindSleepWatcher(QObject* parent = nullptr);
    LogindSleepWatcher(QDBusConnection bus, QObject* parent = nullptr);

    void setWatching(bool watching) override;
    bool isWatching() const override { return m_watching; }

private slots:
    void prepareForSleep(bool sleeping);

private:
    void takeInhibitor();

    QDBusConnection m_bus;
    bool m_watching = false;
    int m_watchers = 0;
    QDBusUnixFileDescriptor m_inhibitor;
};

} // namespace Platform::Linux
